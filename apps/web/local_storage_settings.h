#pragma once
// Settings kept in the browser's local storage: the primary copy and the last good copy.
#include <optional>
#include <string>

#include "engine/core/settings_store.h"

namespace web {

class LocalStorageSettingsBackend : public engine::SettingsBackend {
 public:
  static constexpr const char* kPrimaryKey = "pocket-clinic.settings";
  static constexpr const char* kBackupKey = "pocket-clinic.settings.bak";

  std::optional<std::string> loadPrimary() override;
  std::optional<std::string> loadBackup() override;
  // Moves an intact stored primary to the backup, then writes bytes; false when storage refuses.
  bool save(const std::string& bytes) override;
  [[nodiscard]] std::string describe() const override;
};

}  // namespace web
