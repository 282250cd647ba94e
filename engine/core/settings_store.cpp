/*
 * Keeps named integers in memory and stores them as checksummed text in two copies, a primary and
 * a backup. Constructing a store loads it: both copies are read and classified, and their states
 * decide which values are used, whether saving is allowed and whether damaged bytes are set aside.
 * Changes stay in memory until save serializes the whole map and hands it to the backend. The file
 * backend writes a temporary file and renames it into place, keeping the previous intact primary
 * as the backup.
 */
#include "engine/core/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

// formatVersion matches only the word, so it can read the number of a later format; parse demands
// the full header. The number in kHeader must not exceed kSettingsFormat, or the store would take
// its own files for newer ones.
constexpr std::string_view kHeaderWord = "pocket-clinic-settings ";
constexpr std::string_view kHeader = "pocket-clinic-settings 1";
constexpr std::string_view kEndPrefix = "end ";

// 64-bit FNV-1a. Bytes are taken as unsigned, so the sum does not depend on whether char is
// signed. Any change here makes existing files fail their checksum and read as damaged.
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
  // A raw tab would end the key early and a raw newline would end the entry. Doubling the
  // backslash keeps the escapes unambiguous: a key holding a backslash and the letter t does not
  // come back as a tab.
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

// Accepts only what escapeKey writes. A raw control character of the three, an unknown escape or a
// lone backslash at the end gives nullopt, which makes parse reject the whole copy.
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
    // Steps onto the letter after the backslash; the loop's own increment then moves past it.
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
  // The whole text must be consumed and the value must fit T: "12x" fails, and so does
  // "2147483648" for int32_t.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string hex64(uint64_t value) {
  // Sixteen digits and the terminator. Leading zeros are kept because parse insists on exactly
  // sixteen digits.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return std::string(buf, 16);
}

// --- files ---

std::string reason(int err) { return std::strerror(err); }

// Reads a copy of the settings. Missing: nullopt. Anything that cannot be a copy (a folder, a
// device, no permission, more bytes than settings take) reads as empty, i.e. damaged, with
// `problem` saying why; the size is checked before anything is read.
std::optional<std::string> readFile(const std::string& path, std::string& problem) {
  problem.clear();
  // Non-blocking, so that a pipe in the file's place cannot stall the launch.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either. It
    // counts as missing here; makeDirectories reports the real obstacle at the next save.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    problem = "cannot read " + path + ": " + reason(errno);
    return std::string();
  }
  struct stat st {};
  // Checks the descriptor, not the path, so the file examined is the one that gets read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = path + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a plain file");
    ::close(fd);
    return std::string();
  }
  const auto tooLarge = [&](unsigned long long size) {
    problem = path + " is " + std::to_string(size) + " bytes, more than settings may take (" +
              std::to_string(kMaxSettingsBytes) + ")";
  };
  if (static_cast<unsigned long long>(st.st_size) > kMaxSettingsBytes) {
    tooLarge(static_cast<unsigned long long>(st.st_size));
    ::close(fd);
    return std::string();
  }
  std::string out;
  char buf[4096];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = "cannot read " + path + ": " + reason(errno);
      out.clear();  // partial read: treat as damaged
      break;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > kMaxSettingsBytes) {  // grew while being read
      tooLarge(out.size());
      out.clear();
      break;
    }
  }
  ::close(fd);
  return out;
}

// write may accept fewer bytes than offered, so each pass continues from what is done. On failure
// errno is left for the caller's message.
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

// Empty when the folder exists (or was made); else why it cannot be.
std::string makeDirectories(const std::string& dir) {
  if (dir.empty()) return "no data folder given";
  // Makes one folder per path component: "/a/b" tries "/a", then "/a/b". Starting at 1 skips the
  // leading slash, which would give an empty name.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      return "cannot create the data folder " + part + ": " + reason(errno);
    }
  }
  // EEXIST above also covers a plain file of that name, so the type of the final path is checked
  // here.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return "cannot use the data folder " + dir + ": " + reason(errno);
  if (!S_ISDIR(st.st_mode)) return "the data folder " + dir + " is a file, not a folder";
  return {};
}

// "20261223-234512": when a damaged copy was set aside, in UTC.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm {};
  ::gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link to nowhere also counts as taken.
  return ::lstat(path.c_str(), &st) == 0;
}

// Makes renames inside the folder durable. Empty on success, else why not.
std::string syncDirectory(const std::string& dir) {
#ifndef __EMSCRIPTEN__
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open the data folder " + dir + " to sync it: " + reason(errno);
  int rc = ::fsync(fd);
  // Kept at once, since close may overwrite errno.
  int err = errno;
  ::close(fd);
  // Some file systems cannot sync a folder; the renames still stand.
  if (rc == 0 || err == EINVAL || err == EROFS) return {};
  return "cannot sync the data folder " + dir + ": " + reason(err);
#else
  (void)dir;
  return {};
#endif
}

}  // namespace

// --- SettingsStore ---

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Log* log)
    : backend_(std::move(backend)), log_(log) {
  load();
}

namespace {

// One copy as read: missing, newer than this build, intact, or damaged (with why).
struct Copy {
  // values is filled only for Good and version only for Newer; otherwise they keep their defaults.
  enum class State { Missing, Newer, Good, Damaged } state = State::Missing;
  std::map<std::string, int32_t> values;
  std::string problem;
  int version = 0;
};

Copy classify(const std::optional<std::string>& bytes, std::string problem) {
  Copy c;
  if (!bytes) return c;
  c.problem = std::move(problem);
  // The version comes first: a later format would fail parse and be mistaken for damage, and a
  // damaged copy may be replaced or moved aside.
  if (const auto v = SettingsStore::formatVersion(*bytes); v && *v > kSettingsFormat) {
    c.state = Copy::State::Newer;
    c.version = *v;
    return c;
  }
  if (bytes->size() > kMaxSettingsBytes) {
    c.state = Copy::State::Damaged;
    c.problem = "it is " + std::to_string(bytes->size()) + " bytes, more than settings may take (" +
                std::to_string(kMaxSettingsBytes) + ")";
    return c;
  }
  // An unreadable file arrives as an empty string, which parse refuses, so it ends up Damaged with
  // the problem passed in.
  if (auto parsed = SettingsStore::parse(*bytes)) {
    c.state = Copy::State::Good;
    c.values = std::move(*parsed);
    return c;
  }
  c.state = Copy::State::Damaged;
  return c;
}

std::string because(const Copy& c) { return c.problem.empty() ? "" : " (" + c.problem + ")"; }

}  // namespace

void SettingsStore::load() {
  values_.clear();
  dirty_ = false;
  if (!backend_) return;
  const std::optional<std::string> primaryBytes = backend_->loadPrimary();
  // lastProblem must be taken before loadBackup, because the file backend overwrites it on each
  // load.
  Copy primary = classify(primaryBytes, backend_->lastProblem());
  // The backup is read even when the primary is good: a save would replace it.
  const std::optional<std::string> backupBytes = backend_->loadBackup();
  Copy backup = classify(backupBytes, backend_->lastProblem());
  const std::string name = backend_->describe();
  using State = Copy::State;
  // A good primary alone is not enough: if the backup is newer, the next save would move this
  // primary over it.
  if (primary.state == State::Good && backup.state != State::Newer) {
    values_ = std::move(primary.values);
    return;
  }

  if (primary.state == State::Newer || backup.state == State::Newer) {
    const int version = std::max(primary.version, backup.version);
    readOnlyReason_ = "Settings file " + name + (primary.state == State::Newer ? "" : "'s last good copy") +
                      " was written by a newer version of the game (format " + std::to_string(version) +
                      "); this version can't save over a newer one, so progress is kept in memory only";
    // With a newer primary and a good backup, play starts from the backup's values; with no good
    // copy beside the newer one, from an empty map. Nothing on disk is touched in either case.
    if (primary.state == State::Good || backup.state == State::Good) {
      values_ = std::move(primary.state == State::Good ? primary.values : backup.values);
      if (primary.state != State::Good) readOnlyReason_ += ", starting from the last good copy";
    }
    if (log_) log_->warning(readOnlyReason_);
    return;
  }

  if (backup.state == State::Good) {
    values_ = std::move(backup.values);
    dirty_ = true;  // the next save rewrites the primary
    if (log_) {
      if (primary.state == State::Damaged) {
        log_->error("Settings file " + name + " is damaged" + because(primary) + "; using the last good copy");
      } else {
        log_->warning("Settings file " + name + " is missing; using the last good copy");
      }
    }
    return;
  }
  const bool primaryDamaged = primary.state == State::Damaged;
  const bool backupDamaged = backup.state == State::Damaged;
  // Past this point at least one copy is damaged and none is good, so the values stay empty.
  if (!primaryDamaged && !backupDamaged) return;  // neither present: first launch, nothing to report
  if (log_) {
    if (primaryDamaged && backupDamaged) {
      log_->error("Settings file " + name + because(primary) + " and its last good copy" + because(backup) +
                  " are damaged; starting with empty settings");
    } else if (primaryDamaged) {
      log_->error("Settings file " + name + " is damaged" + because(primary) +
                  " and there is no good copy; starting with empty settings");
    } else {
      log_->error("Settings file " + name + " is missing and its last good copy is damaged" + because(backup) +
                  "; starting with empty settings");
    }
  }
  // The damaged bytes are kept: the next save would otherwise write over them.
  for (const std::string& line : backend_->keepDamaged(primaryDamaged, backupDamaged)) {
    if (log_) log_->warning(line);
  }
}

bool SettingsStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

// Only a real change marks the store dirty: writing 5 over 5 does not, while a new key does
// whatever its value.
void SettingsStore::setInt(const std::string& key, int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

// Writes even when nothing is dirty. dirty_ is cleared only once the backend reports success, so a
// failed save leaves the changes marked as unsaved.
bool SettingsStore::save() {
  if (!backend_) return false;
  if (readOnly()) return false;  // said once, when the settings were read
  const std::string bytes = serialize(values_);
  // A larger file would be refused as damaged at the next load, so it is stopped before it can
  // replace a readable one.
  if (bytes.size() > kMaxSettingsBytes) {
    failSave(backend_->describe() + ": the settings take " + std::to_string(bytes.size()) +
             " bytes, more than may be saved (" + std::to_string(kMaxSettingsBytes) + ")");
    return false;
  }
  if (!backend_->save(bytes)) {
    const std::string problem = backend_->lastProblem();
    failSave(problem.empty() ? "cannot write " + backend_->describe() : problem);
    return false;
  }
  dirty_ = false;
  return true;
}

// Counts attempts that failed on size or in the backend; a store with no backend or a read-only
// one returns from save without coming here.
void SettingsStore::failSave(const std::string& message) {
  ++failedSaves_;
  lastSaveError_ = "Could not save settings: " + message;
  if (log_) log_->error(lastSaveError_);
}

// Empties memory only; the stored copies keep their values until a save succeeds.
void SettingsStore::clear() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

std::string SettingsStore::serialize(const std::map<std::string, int32_t>& values) {
  std::string out;
  out += kHeader;
  out += '\n';
  // Map order is sorted by key, so equal values always give equal bytes.
  for (const auto& [key, value] : values) {
    out += escapeKey(key);
    out += '\t';
    out += std::to_string(value);
    out += '\n';
  }
  // Taken before the end line is added, as parse hashes only the bytes above that line. With a = 5
  // alone, the sum covers the header and "a<TAB>5" with their newlines, and the end line starts
  // "end 1 ".
  const std::string sum = hex64(fnv1a64(out));
  out += kEndPrefix;
  out += std::to_string(values.size());
  out += ' ';
  out += sum;
  out += '\n';
  return out;
}

// All or nothing: one malformed line rejects the copy, so load never works with part of the
// settings.
std::optional<std::map<std::string, int32_t>> SettingsStore::parse(const std::string& bytes) {
  std::string_view all(bytes);
  // A file cut off inside its last line lacks the final newline and fails here.
  if (all.empty() || all.back() != '\n') return std::nullopt;
  all.remove_suffix(1);
  size_t lastBreak = all.rfind('\n');
  if (lastBreak == std::string_view::npos) return std::nullopt;
  // body keeps its closing newline, which was hashed too; the entry loop below also relies on it.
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
  // The newline after the header was required above, so a header that merely begins with kHeader,
  // such as one ending in 12, is not accepted.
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
    // emplace reports a repeated key as not inserted; serialize cannot write one, so the copy is
    // rejected.
    if (!values.emplace(std::move(*key), *value).second) return std::nullopt;
  }
  if (values.size() != *count) return std::nullopt;
  return values;
}

// Reads only the start of the header line and checks neither checksum nor entries, so it works on
// formats parse does not know.
std::optional<int> SettingsStore::formatVersion(const std::string& bytes) {
  std::string_view text(bytes);
  if (text.substr(0, kHeaderWord.size()) != kHeaderWord) return std::nullopt;
  text.remove_prefix(kHeaderWord.size());
  size_t end = 0;
  while (end < text.size() && end < 9 && text[end] >= '0' && text[end] <= '9') ++end;
  // The loop stops after nine digits, which fit an int. In a ten-digit number the next character
  // is still a digit, so the result is nullopt, not a shortened version.
  if (end == 0 || (end < text.size() && text[end] != '\n' && text[end] != ' ')) return std::nullopt;
  return parseNumber<int>(text.substr(0, end));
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

std::optional<std::string> FileSettingsBackend::load(const std::string& path) {
  return readFile(path, problem_);
}
std::optional<std::string> FileSettingsBackend::loadPrimary() { return load(primaryPath()); }
std::optional<std::string> FileSettingsBackend::loadBackup() { return load(backupPath()); }

bool FileSettingsBackend::fail(std::string problem) {
  // Stores the reason for lastProblem and returns false, so save can fail in one statement.
  problem_ = std::move(problem);
  return false;
}

// Order of steps: new bytes go to a synced temporary file; an intact primary becomes the
// backup (a damaged one never replaces it); the temporary file becomes the primary. A crash
// at any point leaves either the old primary, or no primary and the old values as backup,
// or the new primary.
bool FileSettingsBackend::save(const std::string& bytes) {
  problem_.clear();
  if (std::string why = makeDirectories(dir_); !why.empty()) return fail(why);
  const std::string tempPath = dir_ + "/settings.txt.tmp";
  const std::string primary = primaryPath();

  // The temporary file is in the same folder as the primary, so the later rename stays on one file
  // system. O_TRUNC clears what an interrupted save left behind.
  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + tempPath + ": " + reason(errno));
  std::string why;
  if (!writeAll(fd, bytes)) {
    why = "cannot write " + tempPath + ": " + reason(errno);
  } else if (::fsync(fd) != 0) {
    why = "cannot flush " + tempPath + " to disk: " + reason(errno);
  }
  // Close runs even after an error, to release the descriptor, and can itself report a late write
  // error; an earlier reason is kept.
  if (::close(fd) != 0 && why.empty()) why = "cannot write " + tempPath + ": " + reason(errno);
  if (!why.empty()) {
    ::unlink(tempPath.c_str());
    return fail(why);
  }

  // A separate string, so that trouble reading the old primary is not reported as the reason a
  // save failed.
  std::string readProblem;
  std::optional<std::string> current = readFile(primary, readProblem);
  // A missing, unreadable or damaged primary skips this step and leaves the backup as it is; the
  // rename below then replaces the primary directly.
  if (current && SettingsStore::parse(*current)) {
    if (::rename(primary.c_str(), backupPath().c_str()) != 0) {
      why = "cannot move " + primary + " to " + backupPath() + ": " + reason(errno);
      ::unlink(tempPath.c_str());
      return fail(why);
    }
    // Puts the backup move on disk before the next rename. If this fails the primary has already
    // moved, and the next load finds it missing and uses the backup.
    if (std::string sync = syncDirectory(dir_); !sync.empty()) {
      ::unlink(tempPath.c_str());
      return fail(sync);
    }
  }
  if (::rename(tempPath.c_str(), primary.c_str()) != 0) {
    why = "cannot move " + tempPath + " to " + primary + ": " + reason(errno);
    ::unlink(tempPath.c_str());
    return fail(why);
  }
  if (std::string sync = syncDirectory(dir_); !sync.empty()) return fail(sync);
  return true;
}

// Moves the chosen copies aside and returns one line for each, success or failure, for the caller
// to log.
std::vector<std::string> FileSettingsBackend::keepDamaged(bool primary, bool backup) {
  std::vector<std::string> lines;
  const std::string stamp = utcStamp();
  auto keep = [&](const std::string& path) {
    std::string target = path + ".damaged-" + stamp;
    // The stamp counts whole seconds, so a second move within one second would hit the same name;
    // "-2", "-3" and so on are tried so as not to replace the earlier file.
    for (int n = 2; exists(target) && n < 100; ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) == 0) {
      lines.push_back("Kept the damaged settings: moved " + path + " to " + target);
    } else {
      lines.push_back("Could not keep the damaged settings: cannot move " + path + " to " + target + ": " +
                      reason(errno));
    }
  };
  if (primary) keep(primaryPath());
  if (backup) keep(backupPath());
  if (!lines.empty()) (void)syncDirectory(dir_);
  return lines;
}

// --- data folder ---

std::string defaultDataDirectory(const std::string& folderName, const std::string& envVariable,
                                 const std::string& explicitDir) {
  // First match wins: the explicit folder, the named variable, an absolute XDG_DATA_HOME, HOME,
  // and last a folder relative to the working directory. A variable that is set but empty counts
  // as unset. With HOME=/home/me and folder name x the result is /home/me/.local/share/x.
  if (!explicitDir.empty()) return explicitDir;
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
  };
  if (std::string dir = env(envVariable.c_str()); !dir.empty()) return dir;
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/" + folderName;
  if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/" + folderName;
  return folderName;
}

}  // namespace engine
