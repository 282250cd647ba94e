#include "engine/core/file_settings_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

// --- files ---

std::string reason(int err) {
  return std::strerror(err);
}

// Reads a copy of the settings. Missing: nullopt. Anything that cannot be a copy (a folder, a
// device, more bytes than settings take) reads as empty, i.e. damaged, with `problem` saying why;
// the size is checked before anything is read. A file that is there but cannot be opened or read
// (no permission, a read error) reads as empty too, with `unreadable` set: it is not damaged.
std::optional<std::string> readFile(const std::string& path, std::string& problem, bool& unreadable) {
  problem.clear();
  unreadable = false;
  // Non-blocking, so that a pipe in the file's place cannot stall the launch.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    problem = "cannot read " + path + ": " + reason(errno);
    // A socket cannot be opened at all: it is not a plain file, so damaged; the rest is out of reach.
    unreadable = errno != ENXIO;
    return std::string();
  }
  struct stat st {};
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
      unreadable = true;
      out.clear();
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
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      return "cannot create the data folder " + part + ": " + reason(errno);
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return "cannot use the data folder " + dir + ": " + reason(errno);
  if (!S_ISDIR(st.st_mode)) return "the data folder " + dir + " is a file, not a folder";
  return {};
}

// "20261223-234512": when a damaged copy was set aside, in UTC.
std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Makes renames inside the folder durable. Empty on success, else why not.
std::string syncDirectory(const std::string& dir) {
#ifndef __EMSCRIPTEN__
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "cannot open the data folder " + dir + " to sync it: " + reason(errno);
  int rc = ::fsync(fd);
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

// "<path>.damaged-<stamp>", numbered on when taken.
std::string asideName(const std::string& path) {
  const std::string stamp = utcStamp();
  std::string target = path + ".damaged-" + stamp;
  for (int n = 2; exists(target) && n < 100; ++n)
    target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  return target;
}

}  // namespace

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
  return readFile(path, problem_, unreadable_);
}
std::optional<std::string> FileSettingsBackend::loadPrimary() {
  return load(primaryPath());
}
std::optional<std::string> FileSettingsBackend::loadBackup() {
  return load(backupPath());
}

bool FileSettingsBackend::fail(std::string problem) {
  problem_ = std::move(problem);
  return false;
}

// Order of steps: new bytes go to a synced temporary file; an intact primary becomes the
// backup (a damaged one never replaces it); the temporary file becomes the primary. A crash
// at any point leaves either the old primary, or no primary and the old values as backup,
// or the new primary.
std::string FileSettingsBackend::clearTheWay(const std::string& path, bool onlyPlainFiles) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode) || (!onlyPlainFiles && !S_ISDIR(st.st_mode))) return {};
  const std::string target = asideName(path);
  if (::rename(path.c_str(), target.c_str()) != 0) {
    return "cannot move " + path + " (" + (S_ISDIR(st.st_mode) ? "a folder" : "not a plain file") +
           ") aside to " + target + ": " + reason(errno);
  }
  notes_.push_back("Moved " + path + " aside to " + target + ": " +
                   (S_ISDIR(st.st_mode) ? "a folder" : "not a plain file") +
                   " was in the way of the settings");
  return {};
}

std::vector<std::string> FileSettingsBackend::takeNotes() {
  std::vector<std::string> out;
  out.swap(notes_);
  return out;
}

// A save that would change nothing on disk is left out (its syncs wait milliseconds, at every
// launch): the primary holds these very bytes, or no values are to be kept and none are stored.
// A temporary file an earlier save left behind is removed.
bool FileSettingsBackend::alreadyStored(const std::string& bytes) {
  std::string readProblem;
  bool unreadable = false;
  bool same = false;
  if (const std::optional<std::string> primary = readFile(primaryPath(), readProblem, unreadable)) {
    same = !unreadable && *primary == bytes;
  } else {
    const auto values = SettingsStore::parse(bytes);
    struct stat st {};
    same = values && values->empty() && ::stat(dir_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           !readFile(backupPath(), readProblem, unreadable);
  }
  if (same) (void)::unlink((dir_ + "/settings.txt.tmp").c_str());
  return same;
}

bool FileSettingsBackend::save(const std::string& bytes) {
  problem_.clear();
  if (alreadyStored(bytes)) return true;
  if (std::string why = makeDirectories(dir_); !why.empty()) return fail(why);
  const std::string tempPath = dir_ + "/settings.txt.tmp";
  const std::string primary = primaryPath();
  // A link in the temporary file's place is never followed; a folder anywhere a file goes is set aside.
  for (const auto& [path, onlyPlain] : {std::pair{tempPath, true}, {primary, false}, {backupPath(), false}}) {
    if (std::string why = clearTheWay(path, onlyPlain); !why.empty()) return fail(why);
  }

  int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fail("cannot write " + tempPath + ": " + reason(errno));
  std::string why;
  if (!writeAll(fd, bytes)) {
    why = "cannot write " + tempPath + ": " + reason(errno);
  } else if (::fsync(fd) != 0) {
    why = "cannot flush " + tempPath + " to disk: " + reason(errno);
  }
  if (::close(fd) != 0 && why.empty()) why = "cannot write " + tempPath + ": " + reason(errno);
  if (!why.empty()) {
    ::unlink(tempPath.c_str());
    return fail(why);
  }

  std::string readProblem;
  bool unreadable = false;
  std::optional<std::string> current = readFile(primary, readProblem, unreadable);
  if (current && SettingsStore::parse(*current)) {
    if (::rename(primary.c_str(), backupPath().c_str()) != 0) {
      why = "cannot move " + primary + " to " + backupPath() + ": " + reason(errno);
      ::unlink(tempPath.c_str());
      return fail(why);
    }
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

std::vector<std::string> FileSettingsBackend::keepDamaged(bool primary, bool backup) {
  std::vector<std::string> lines;
  auto keep = [&](const std::string& path) {
    const std::string target = asideName(path);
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
