#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view kHeader = "pocket-clinic-settings 1";
constexpr std::string_view kEndPrefix = "end ";

uint64_t fnv1a64(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Tab, newline and carriage return inside a key are written as \t, \n, \r; a backslash as \\.
std::string escapeKey(const std::string& key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> unescapeKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\t' || c == '\n' || c == '\r') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Plain decimal: optional '-', digits, nothing else.
template <typename T>
std::optional<T> parseNumber(std::string_view text, int base = 10) {
  if (text.empty() || text[0] == '+') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string hex64(uint64_t value) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return std::string(buf, 16);
}

// --- files ---

std::optional<std::string> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Missing means absent; anything else (no permission, a folder) reads as damaged.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return std::string();
  }
  std::string out;
  char buf[4096];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.clear();  // partial read: treat as damaged
      break;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool makeDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes renames inside the folder durable.
bool syncDirectory(const std::string& dir) {
#ifndef __EMSCRIPTEN__
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the renames still stand.
  return rc == 0 || err == EINVAL || err == EROFS;
#else
  (void)dir;
  return true;
#endif
}

}  // namespace

// --- SettingsStore ---

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Log* log)
    : backend_(std::move(backend)), log_(log) {
  load();
}

void SettingsStore::load() {
  values_.clear();
  dirty_ = false;
  if (!backend_) return;
  std::optional<std::string> primary = backend_->loadPrimary();
  if (primary) {
    if (auto parsed = parse(*primary)) {
      values_ = std::move(*parsed);
      return;
    }
  }
  std::optional<std::string> backup = backend_->loadBackup();
  std::optional<std::map<std::string, int32_t>> fromBackup;
  if (backup) fromBackup = parse(*backup);
  const std::string name = backend_->describe();

  if (fromBackup) {
    values_ = std::move(*fromBackup);
    dirty_ = true;  // the next save rewrites the primary
    if (log_) {
      if (primary) {
        log_->error("Settings file " + name + " is damaged; using the last good copy");
      } else {
        log_->warning("Settings file " + name + " is missing; using the last good copy");
      }
    }
    return;
  }
  if (!log_) return;
  if (primary && backup) {
    log_->error("Settings file " + name +
                " and its last good copy are damaged; starting with empty settings");
  } else if (primary) {
    log_->error("Settings file " + name +
                " is damaged and there is no good copy; starting with empty settings");
  } else if (backup) {
    log_->error("Settings file " + name +
                " is missing and its last good copy is damaged; starting with empty settings");
  }
  // Neither present: first launch, nothing to report.
}

bool SettingsStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(const std::string& key, int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

bool SettingsStore::save() {
  if (!backend_) return false;
  if (!backend_->save(serialize(values_))) {
    if (log_) log_->error("Could not save settings to " + backend_->describe());
    return false;
  }
  dirty_ = false;
  return true;
}

void SettingsStore::clear() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

std::string SettingsStore::serialize(const std::map<std::string, int32_t>& values) {
  std::string out;
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : values) {
    out += escapeKey(key);
    out += '\t';
    out += std::to_string(value);
    out += '\n';
  }
  const std::string sum = hex64(fnv1a64(out));
  out += kEndPrefix;
  out += std::to_string(values.size());
  out += ' ';
  out += sum;
  out += '\n';
  return out;
}

std::optional<std::map<std::string, int32_t>> SettingsStore::parse(const std::string& bytes) {
  std::string_view all(bytes);
  if (all.empty() || all.back() != '\n') return std::nullopt;
  all.remove_suffix(1);
  size_t lastBreak = all.rfind('\n');
  if (lastBreak == std::string_view::npos) return std::nullopt;
  std::string_view body = all.substr(0, lastBreak + 1);
  std::string_view end = all.substr(lastBreak + 1);

  // Checksum line: "end <count> <16 hex digits>" over every byte before it.
  if (end.substr(0, kEndPrefix.size()) != kEndPrefix) return std::nullopt;
  end.remove_prefix(kEndPrefix.size());
  size_t space = end.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  auto count = parseNumber<uint64_t>(end.substr(0, space));
  std::string_view sumText = end.substr(space + 1);
  if (!count || sumText.size() != 16 || sumText != hex64(fnv1a64(body))) return std::nullopt;

  // Header line, then one "key<TAB>value" per line.
  if (body.substr(0, kHeader.size()) != kHeader || body.size() <= kHeader.size() ||
      body[kHeader.size()] != '\n') {
    return std::nullopt;
  }
  body.remove_prefix(kHeader.size() + 1);
  std::map<std::string, int32_t> values;
  while (!body.empty()) {
    size_t eol = body.find('\n');  // body ends in '\n', so always found
    std::string_view line = body.substr(0, eol);
    body.remove_prefix(eol + 1);
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    auto key = unescapeKey(line.substr(0, tab));
    auto value = parseNumber<int32_t>(line.substr(tab + 1));
    if (!key || !value) return std::nullopt;
    if (!values.emplace(std::move(*key), *value).second) return std::nullopt;
  }
  if (values.size() != *count) return std::nullopt;
  return values;
}

// --- FileSettingsBackend ---

FileSettingsBackend::FileSettingsBackend(std::string directory) : dir_(std::move(directory)) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

std::string FileSettingsBackend::primaryPath() const {
  return dir_ + "/settings.txt";
}
std::string FileSettingsBackend::backupPath() const {
  return dir_ + "/settings.bak";
}

std::optional<std::string> FileSettingsBackend::loadPrimary() {
  return readFile(primaryPath());
}
std::optional<std::string> FileSettingsBackend::loadBackup() {
  return readFile(backupPath());
}

// Order of steps: new bytes go to a synced temporary file; an intact primary becomes the
// backup (a damaged one never replaces it); the temporary file becomes the primary. A crash
// at any point leaves either the old primary, or no primary and the old values as backup,
// or the new primary.
bool FileSettingsBackend::save(const std::string& bytes) {
  if (!makeDirectories(dir_)) return false;
  const std::string tempPath = dir_ + "/settings.txt.tmp";
  const std::string primary = primaryPath();

  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return false;
  }

  std::optional<std::string> current = readFile(primary);
  if (current && SettingsStore::parse(*current)) {
    if (::rename(primary.c_str(), backupPath().c_str()) != 0 || !syncDirectory(dir_)) {
      ::unlink(tempPath.c_str());
      return false;
    }
  }
  if (::rename(tempPath.c_str(), primary.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  return syncDirectory(dir_);
}

// --- data folder ---

std::string defaultDataDirectory(const std::string& explicitDir) {
  if (!explicitDir.empty()) return explicitDir;
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
  };
  if (std::string dir = env("POCKET_CLINIC_DATA_DIR"); !dir.empty()) return dir;
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/pocket-clinic";
  if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/pocket-clinic";
  return "pocket-clinic";
}

}  // namespace engine
