// pocket-clinic-save-kill-loop: kills the game with SIGKILL while it saves, at its own save
// points, and checks every reload: the values are one whole save, never older than the last save
// the game finished before it was killed.
//
//   pocket-clinic-save-kill-loop [--kills N] [--seed N] [--data-dir DIR] [--max-delay-us U]
//
// Each round starts a child process that plays whole visits, one launch after another, on the
// data folder: the main menu (which counts the launch), PLAY, a patient, the ward. Its settings
// backend says on its output what each save writes ("saving BYTES") and when it is done ("saved").
// The parent waits for the round's first save to begin, kills the child a random while later,
// and opens the settings as the next launch will: they must equal the last finished save, or
// the one under way at the kill. Prints the counts; exit 1 when any reload was wrong.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/file_settings_backend.h"
#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "game/game_app.h"

namespace {

void say(const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t w = ::write(1, text.data() + done, text.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) std::_Exit(3);
    done += size_t(w);
  }
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string unhex(const std::string& text) {
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out += char(std::stoi(text.substr(i, 2), nullptr, 16));
  return out;
}

// The file backend, telling the parent what each save writes and when it is done.
class ReportingBackend : public engine::SettingsBackend {
 public:
  explicit ReportingBackend(const std::string& dir) : file_(dir) {}
  std::optional<std::string> loadPrimary() override { return file_.loadPrimary(); }
  std::optional<std::string> loadBackup() override { return file_.loadBackup(); }
  bool save(const std::string& bytes) override {
    say("saving " + hex(bytes));
    const bool ok = file_.save(bytes);
    say(ok ? "saved" : "fail " + file_.lastProblem());
    return ok;
  }
  [[nodiscard]] std::string describe() const override { return file_.describe(); }
  [[nodiscard]] std::string lastProblem() const override { return file_.lastProblem(); }
  [[nodiscard]] bool lastCopyUnreadable() const override { return file_.lastCopyUnreadable(); }
  std::vector<std::string> keepDamaged(bool primary, bool backup) override { return file_.keepDamaged(primary, backup); }
  std::vector<std::string> takeNotes() override { return file_.takeNotes(); }

 private:
  engine::FileSettingsBackend file_;
};

// One visit, as a player makes it; a line that does not hold is passed over.
constexpr const char* kVisit =
    "frames 1\n"
    "until shown Canvas/PlayButton within 4\n"
    "tap @MainMenuHandler.play\n"
    "until scene PatientSelection within 5\n"
    "tap @Character_Selection.selectCharacter:2\n"
    "until scene GamePlayReceptionAndEmergency within 30\n"
    "frames 30\n";

// Visits, one launch after another, on dir, until the child is killed.
int child(const std::string& dir) {
  const sim::Script visit = sim::parseScript(kVisit);
  for (;;) {
    game::GameOptions r;
    r.settings = std::make_unique<ReportingBackend>(dir);
    r.dataDir = dir;
    r.logToStderr = false;
    r.firstScene = "MainMenu";
    game::GameApp app(std::move(r));
    if (!app.boot()) {
      say("fail the game did not start");
      return 1;
    }
    say("launched");
    sim::Driver driver(app, {});
    for (const auto& line : visit.lines) (void)driver.runLine(line);
    app.shutdown();  // quits as a player does: the settings are saved
  }
}

struct Counts {
  long kills = 0, reloads = 0, ok = 0, older = 0, torn = 0, damaged = 0, fromBackup = 0, childFailed = 0;
  long saves = 0, duringSave = 0, noSave = 0;
};

using Values = std::map<std::string, int32_t>;

// Lines from the child: "launched", "saving HEX", "saved", "fail ...".
struct ChildOutput {
  std::string buffer;
  std::optional<Values> inFlight;  // a save begun and not finished
  std::optional<Values> finished;  // the last save finished in this round
  long begun = 0, saves = 0;
  std::string failure;
  void take(const char* data, size_t n) {
    buffer.append(data, n);
    for (size_t eol; (eol = buffer.find('\n')) != std::string::npos;) {
      const std::string line = buffer.substr(0, eol);
      buffer.erase(0, eol + 1);
      if (line.rfind("saving ", 0) == 0) {
        ++begun;
        inFlight = engine::SettingsStore::parse(unhex(line.substr(7)));
        if (!inFlight) failure = "the game began to save values that do not read back";
      } else if (line == "saved") {
        ++saves;
        finished = inFlight;
        inFlight.reset();
      } else if (line.rfind("fail ", 0) == 0) {
        failure = line.substr(5);
      }
    }
  }
};

// Reads what is there now; waits up to timeoutMs for something.
bool drain(int fd, ChildOutput& out, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char buf[8192];
  const ssize_t n = ::read(fd, buf, sizeof buf);
  if (n > 0) out.take(buf, size_t(n));
  return n != 0;  // false at end of file
}

std::string describe(const Values& v) {
  std::string out;
  for (const auto& [k, n] : v) out += (out.empty() ? "" : " ") + k + "=" + std::to_string(n);
  return out.empty() ? "(nothing)" : out;
}

int loop(const std::string& self, long kills, uint64_t seed, const std::string& dir, long maxDelayUs) {
  std::mt19937_64 rng(seed);
  std::filesystem::remove_all(dir);
  Counts c;
  Values expected;  // the last save finished by any round (nothing before the first)
  long reported = 0;
  auto report = [&](const std::string& what) {
    if (++reported <= 20) std::fprintf(stderr, "kill %ld: %s\n", c.kills, what.c_str());
    if (reported == 20) std::fprintf(stderr, "(further problems only counted)\n");
  };
  for (long k = 0; k < kills; ++k) {
    int fds[2];
    if (::pipe(fds) != 0) return 2;
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(self.c_str(), self.c_str(), "--child", dir.c_str(), static_cast<char*>(nullptr));
      std::_Exit(127);
    }
    ::close(fds[1]);
    ChildOutput out;
    // The round's first save begins, then the kill lands a random while later.
    const auto started = std::chrono::steady_clock::now();
    bool open = true;
    while (open && out.begun == 0 && out.failure.empty() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
      open = drain(fds[0], out, 100);
    }
    const long delay = std::uniform_int_distribution<long>(0, maxDelayUs)(rng);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delay);
    while (open && std::chrono::steady_clock::now() < until) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() > 0) {
        open = drain(fds[0], out, int(left.count()));
      } else {
        std::this_thread::sleep_for(until - std::chrono::steady_clock::now());
      }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (drain(fds[0], out, 0)) {
    }
    ::close(fds[0]);
    ++c.kills;
    c.saves += out.saves;
    bool good = true;
    if (!out.failure.empty()) {
      report("the game failed: " + out.failure);
      ++c.childFailed;
      good = false;
    }
    if (out.begun == 0) ++c.noSave;
    if (out.inFlight) ++c.duringSave;
    const std::optional<Values> inFlight = out.inFlight;
    if (out.finished) expected = *out.finished;

    // The next launch's view, read here with the store itself.
    engine::Log log;
    log.setEcho(false);
    engine::SettingsStore store(std::make_unique<engine::FileSettingsBackend>(dir), &log);
    ++c.reloads;
    bool damagedNow = false;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) damagedNow = true;
      if (line.text.find("using the last good copy") != std::string::npos) ++c.fromBackup;
    }
    const Values& now = store.values();
    if (damagedNow) {
      report("the settings read as damaged: " + log.lines().front().text);
      ++c.damaged;
      good = false;
    } else if (now == expected || (inFlight && now == *inFlight)) {
      expected = now;  // a save under way that reached the disk is the newest now
    } else if (!engine::SettingsStore::parse(engine::SettingsStore::serialize(now))) {
      ++c.torn;
      good = false;
    } else {
      report("read " + describe(now) + "; expected the last finished save " + describe(expected) +
             (inFlight ? " or the one under way " + describe(*inFlight) : ""));
      ++c.older;
      good = false;
    }
    if (good) ++c.ok;
  }
  std::printf(
      "save kill loop: %ld kills (%ld while a save was under way, %ld before the round's first save), %ld reloads "
      "checked: %ld whole and current, %ld lost or older values, %ld torn, %ld read as damaged, %ld where the game "
      "failed; %ld reloads from the last good copy, %ld of the game's saves finished\n",
      c.kills, c.duringSave, c.noSave, c.reloads, c.ok, c.older, c.torn, c.damaged, c.childFailed, c.fromBackup,
      c.saves);
  return c.ok == c.kills && c.noSave == 0 ? 0 : 1;
}

int usage() {
  std::fprintf(stderr,
               "usage: pocket-clinic-save-kill-loop [--kills N] [--seed N] [--data-dir DIR] [--max-delay-us U]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--child") return child(argv[2]);
  long kills = 1000, maxDelay = 6000;
  uint64_t seed = 1;
  std::string dir = (std::filesystem::temp_directory_path() / "pocket-clinic-kill-loop").string();
  for (int i = 1; i + 1 < argc + 1; i += 2) {
    if (i + 1 >= argc) return usage();
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--kills") {
      kills = std::atol(v.c_str());
    } else if (a == "--seed") {
      seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--data-dir") {
      dir = v;
    } else if (a == "--max-delay-us") {
      maxDelay = std::atol(v.c_str());
    } else {
      return usage();
    }
  }
  if (kills < 0 || maxDelay < 0) return usage();
  ::signal(SIGPIPE, SIG_IGN);
  return loop(std::filesystem::canonical("/proc/self/exe").string(), kills, seed, dir, maxDelay);
}
