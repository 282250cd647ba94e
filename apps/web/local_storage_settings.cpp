#include "apps/web/local_storage_settings.h"

#include <cstdlib>

#include "apps/web/web_glue.h"

namespace web {

namespace {

// The length comes with the buffer, so no terminator is needed; the buffer is freed here once
// copied.
std::optional<std::string> readItem(const char* key) {
  size_t length = 0;
  char* bytes = pocket_web_storage_get(key, &length);
  if (bytes == nullptr) return std::nullopt;
  std::string out(bytes, length);
  std::free(bytes);
  return out;
}

}  // namespace

std::optional<std::string> LocalStorageSettingsBackend::loadPrimary() {
  return readItem(kPrimaryKey);
}

std::optional<std::string> LocalStorageSettingsBackend::loadBackup() {
  return readItem(kBackupKey);
}

bool LocalStorageSettingsBackend::save(const std::string& bytes) {
  // Only an intact primary becomes the last good copy.
  std::optional<std::string> previous = loadPrimary();
  if (previous && engine::SettingsStore::parse(*previous)) {
    // The backup goes first: if it fails, save stops before touching the primary.
    if (!pocket_web_storage_set(kBackupKey, previous->data(), previous->size())) return false;
  }
  return pocket_web_storage_set(kPrimaryKey, bytes.data(), bytes.size());
}

std::string LocalStorageSettingsBackend::describe() const {
  return std::string("localStorage[\"") + kPrimaryKey + "\"]";
}

}  // namespace web
