#pragma once
// Integers under case-sensitive text keys, kept across launches.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Log;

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
};

class SettingsStore {
 public:
  explicit SettingsStore(std::unique_ptr<SettingsBackend> backend, Log* log = nullptr);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  [[nodiscard]] bool hasKey(const std::string& key) const;
  [[nodiscard]] int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
  void setInt(const std::string& key, int32_t value);
  bool save();   // write through to storage now
  void clear();  // forget every key (in memory; save() to persist)
  [[nodiscard]] const std::map<std::string, int32_t>& values() const { return values_; }
  [[nodiscard]] bool dirty() const { return dirty_; }

  // Text form with a checksum line; parse() rejects damaged text.
  [[nodiscard]] static std::string serialize(const std::map<std::string, int32_t>& values);
  [[nodiscard]] static std::optional<std::map<std::string, int32_t>> parse(const std::string& bytes);

 private:
  void load();
  std::unique_ptr<SettingsBackend> backend_;
  Log* log_;
  std::map<std::string, int32_t> values_;
  bool dirty_ = false;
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

// A file in a data folder, saved atomically, with the last good copy beside it.
class FileSettingsBackend : public SettingsBackend {
 public:
  explicit FileSettingsBackend(std::string directory);
  std::optional<std::string> loadPrimary() override;
  std::optional<std::string> loadBackup() override;
  bool save(const std::string& bytes) override;
  [[nodiscard]] std::string describe() const override { return primaryPath(); }
  [[nodiscard]] std::string primaryPath() const;
  [[nodiscard]] std::string backupPath() const;

 private:
  std::string dir_;
};

// The data folder: $POCKET_CLINIC_DATA_DIR, else $XDG_DATA_HOME/pocket-clinic,
// else ~/.local/share/pocket-clinic. An explicit folder wins over all.
[[nodiscard]] std::string defaultDataDirectory(const std::string& explicitDir = "");

}  // namespace engine
