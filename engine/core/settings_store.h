#pragma once
// Integers under case-sensitive text keys, kept across launches.
//
// At launch the store takes the primary copy if it is intact, else the last good copy. A copy
// that fails its checksum, is larger than settings can be, or is not a plain file is damaged:
// reported, and when no good copy is left the damaged ones are moved aside (kept) before the
// store starts afresh. A copy in a newer format, or one that is there but cannot be read (no
// permission, a read error), stops every save, so it is never written over or moved.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Log;

// Settings hold a few hundred keys: a copy larger than this is refused as damaged, and a save
// that would write more is refused too, so nothing is ever written that could not be read back.
inline constexpr size_t kMaxSettingsBytes = size_t(1) << 20;
// The format this build reads and writes; a copy that names a later one is left untouched.
inline constexpr int kSettingsFormat = 1;

// Where the serialized settings live. load() returns the newest intact copy's bytes.
class SettingsBackend {
 public:
  virtual ~SettingsBackend() = default;
  // Returns the primary copy and, separately, the last good copy (may be empty).
  virtual std::optional<std::string> loadPrimary() = 0;
  virtual std::optional<std::string> loadBackup() = 0;
  // Writes bytes durably; the previous primary becomes the backup if it is intact. False on failure.
  virtual bool save(const std::string& bytes) = 0;
  [[nodiscard]] virtual std::string describe() const = 0;
  // What went wrong in the last load or save, naming the file and the reason; empty when nothing did.
  [[nodiscard]] virtual std::string lastProblem() const { return {}; }
  // The copy last loaded is there but could not be read: it is not damaged, only out of reach.
  [[nodiscard]] virtual bool lastCopyUnreadable() const { return false; }
  // Before the store starts afresh: moves the damaged copies aside so their bytes are kept.
  // Returns one line per copy moved (or that could not be moved).
  virtual std::vector<std::string> keepDamaged(bool primary, bool backup) { return {}; }
  // What the last save did besides writing (an entry in its way set aside), one line each.
  virtual std::vector<std::string> takeNotes() { return {}; }
};

class SettingsStore {
 public:
  explicit SettingsStore(std::unique_ptr<SettingsBackend> backend, Log* log = nullptr);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  [[nodiscard]] bool hasKey(const std::string& key) const;
  [[nodiscard]] int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
  void setInt(const std::string& key, int32_t value);
  // Writes through to storage now. A failure is logged with the file and the reason, counted, and
  // leaves the settings dirty, so the next save tries again.
  bool save();
  void clear();  // forget every key (in memory; save() to persist)
  // What storage holds now, as a launch would take it: the primary if intact, else the last
  // good copy, else nothing. Read afresh each call (for checks that progress reached storage).
  [[nodiscard]] std::map<std::string, int32_t> storedValues();
  [[nodiscard]] const std::map<std::string, int32_t>& values() const { return values_; }
  [[nodiscard]] bool dirty() const { return dirty_; }
  // Saves that failed since launch, and the last one's message.
  [[nodiscard]] int failedSaves() const { return failedSaves_; }
  [[nodiscard]] const std::string& lastSaveError() const { return lastSaveError_; }
  // A copy in storage was written by a newer version, or cannot be read: nothing is saved over
  // it, play goes on in memory. readOnlyReason() says so (empty when saving is allowed).
  [[nodiscard]] bool readOnly() const { return !readOnlyReason_.empty(); }
  [[nodiscard]] const std::string& readOnlyReason() const { return readOnlyReason_; }
  // Progress made now will not survive a restart: a save failed, or saving is not allowed.
  [[nodiscard]] bool progressAtRisk() const { return failedSaves_ > 0 || readOnly(); }

  // Text form with a checksum line; parse() rejects damaged text.
  [[nodiscard]] static std::string serialize(const std::map<std::string, int32_t>& values);
  [[nodiscard]] static std::optional<std::map<std::string, int32_t>> parse(const std::string& bytes);
  // The format number in the header line ("pocket-clinic-settings N"), whatever follows it.
  [[nodiscard]] static std::optional<int> formatVersion(const std::string& bytes);

 private:
  void load();
  std::unique_ptr<SettingsBackend> backend_;
  Log* log_;
  void failSave(const std::string& message);
  std::map<std::string, int32_t> values_;
  bool dirty_ = false;
  int failedSaves_ = 0;
  std::string lastSaveError_;
  std::string readOnlyReason_;
};

// In memory, for tests and the headless driver without a data folder.
class MemorySettingsBackend : public SettingsBackend {
 public:
  std::optional<std::string> loadPrimary() override { return primary; }
  std::optional<std::string> loadBackup() override { return backup; }
  bool save(const std::string& bytes) override {
    // Like the file backend: a damaged primary never replaces the last good copy.
    if (primary && SettingsStore::parse(*primary)) backup = primary;
    primary = bytes;
    return true;
  }
  [[nodiscard]] std::string describe() const override { return "memory"; }
  std::optional<std::string> primary, backup;
};

}  // namespace engine
