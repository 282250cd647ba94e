#pragma once
// Settings in a data folder: settings.txt, saved atomically through settings.txt.tmp, with the
// last good copy beside it in settings.bak.
#include <string>
#include <vector>

#include "engine/core/settings_store.h"

namespace engine {

// A file in a data folder, saved atomically, with the last good copy beside it. A save that would
// change nothing on disk writes nothing.
class FileSettingsBackend : public SettingsBackend {
 public:
  explicit FileSettingsBackend(std::string directory);
  std::optional<std::string> loadPrimary() override;
  std::optional<std::string> loadBackup() override;
  bool save(const std::string& bytes) override;
  [[nodiscard]] std::string describe() const override { return primaryPath(); }
  [[nodiscard]] std::string lastProblem() const override { return problem_; }
  [[nodiscard]] bool lastCopyUnreadable() const override { return unreadable_; }
  std::vector<std::string> keepDamaged(bool primary, bool backup) override;
  std::vector<std::string> takeNotes() override;
  [[nodiscard]] std::string primaryPath() const;
  [[nodiscard]] std::string backupPath() const;

 private:
  std::optional<std::string> load(const std::string& path);
  bool fail(std::string problem);
  bool alreadyStored(const std::string& bytes);
  // A folder (or for the temporary file, anything not a plain file) where a save must put a file
  // is moved aside, as a damaged copy is. Empty when the way is clear, else why it is not.
  std::string clearTheWay(const std::string& path, bool onlyPlainFiles);
  std::string dir_;
  std::string problem_;
  bool unreadable_ = false;
  std::vector<std::string> notes_;
};

// The data folder of the game named folderName: $<envVariable>, else $XDG_DATA_HOME/<folderName>,
// else ~/.local/share/<folderName>. An explicit folder wins over all.
[[nodiscard]] std::string defaultDataDirectory(const std::string& folderName, const std::string& envVariable,
                                               const std::string& explicitDir = "");

}  // namespace engine
