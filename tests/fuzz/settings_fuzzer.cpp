// Feeds arbitrary bytes to the settings reader. A line "====" splits the input into the primary
// copy and the last good copy. Whatever the store makes of them, it must not crash; what it keeps
// must save and read back the same; a copy in a newer format must be left as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/file_settings_backend.h"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::SettingsStore;
  const std::string input(reinterpret_cast<const char*>(data), size);

  // The parser alone: what it reads, written again, reads the same.
  if (const auto values = SettingsStore::parse(input)) {
    const std::string again = SettingsStore::serialize(*values);
    require(SettingsStore::parse(again) == values);
    require(SettingsStore::formatVersion(again) == engine::kSettingsFormat);
  }
  (void)SettingsStore::formatVersion(input);

  // The store on both copies.
  const size_t split = input.find("\n====\n");
  auto backend = std::make_unique<engine::MemorySettingsBackend>();
  engine::MemorySettingsBackend* copies = backend.get();
  copies->primary = input.substr(0, split);
  if (split != std::string::npos) copies->backup = input.substr(split + 6);
  const auto before = *copies;
  engine::Log log;
  log.setEcho(false);
  SettingsStore store(std::move(backend), &log);
  store.setInt("Fuzz", 1);
  if (store.readOnly()) {
    require(!store.save());
    require(copies->primary == before.primary && copies->backup == before.backup);
    return 0;
  }
  require(store.save());
  const auto kept = store.values();
  auto again = std::make_unique<engine::MemorySettingsBackend>();
  again->primary = copies->primary;
  again->backup = copies->backup;
  SettingsStore reread(std::move(again), &log);
  require(reread.values() == kept);
  return 0;
}
