// Feeds arbitrary bytes to the settings reader. A line "====" splits the input into the primary
// copy and the last good copy. Whatever the store makes of them, it must not crash; what it keeps
// must save and read back the same; a copy in a newer format must be left as it was. The same
// copies go through the file backend too (renames, the last good copy, damaged copies set aside):
// there, when no copy is good, the bytes of each damaged one must be kept in a file of its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/file_settings_backend.h"
#include "engine/core/log.h"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

namespace fs = std::filesystem;

// One scratch data folder per fuzzing process, emptied before each input; in memory where the
// machine has it (the backend syncs every save).
const fs::path& scratch() {
  static const fs::path dir = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "settings-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr);
    return fs::path(pattern);
  }();
  return dir;
}

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

bool keptSomewhere(const fs::path& dir, const std::string& bytes) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().find(".damaged-") != std::string::npos && readAll(e.path()) == bytes)
      return true;
  }
  return false;
}

void throughFiles(const std::optional<std::string>& primary, const std::optional<std::string>& backup) {
  const fs::path& dir = scratch();
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  if (primary) writeAll(dir / "settings.txt", *primary);
  if (backup) writeAll(dir / "settings.bak", *backup);
  const bool anyGood = (primary && engine::SettingsStore::parse(*primary)) ||
                       (backup && engine::SettingsStore::parse(*backup));
  engine::Log log;
  log.setEcho(false);
  engine::SettingsStore store(std::make_unique<engine::FileSettingsBackend>(dir.string()), &log);
  if (store.readOnly()) {
    require(!store.save());
    require(!primary || readAll(dir / "settings.txt") == *primary);
    require(!backup || readAll(dir / "settings.bak") == *backup);
    return;
  }
  store.setInt("Fuzz", 2);
  require(store.save());
  if (!anyGood) {
    auto damaged = [](const std::optional<std::string>& c) {
      const auto version = c ? engine::SettingsStore::formatVersion(*c) : std::nullopt;
      return c && !engine::SettingsStore::parse(*c) && !(version && *version > engine::kSettingsFormat);
    };
    if (damaged(primary)) require(keptSomewhere(dir, *primary));
    if (damaged(backup)) require(keptSomewhere(dir, *backup));
  }
  const auto kept = store.values();
  engine::SettingsStore reread(std::make_unique<engine::FileSettingsBackend>(dir.string()), &log);
  require(reread.values() == kept);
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
  throughFiles(before.primary, before.backup);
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
