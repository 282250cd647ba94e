// pocket-clinic-save-kill-loop: kills the game with SIGKILL while it saves, at random moments,
// and checks every reload: the values are whole and never older than the last save the game
// acknowledged before it was killed.
//
//   pocket-clinic-save-kill-loop [--kills N] [--seed N] [--data-dir DIR] [--max-delay-us U]
//
// Each round starts the game (the real start-up, which reads the settings) in a child process
// that saves again and again: a counter, a check value and a few derived keys, then "ack N" on
// its output once save() has returned. The parent kills it after a random delay, reads the acks
// that made it out, and opens the settings as the next launch will. Prints the counts; exit 1
// when any reload was wrong.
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
#include <random>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/file_settings_backend.h"
#include "game/game_app.h"

namespace {

constexpr int kPads = 24;  // derived keys: a file of a few hundred bytes, written in more than one go

int32_t checkOf(int32_t n) { return int32_t((uint32_t(n) * 2654435761u) & 0x7fffffff); }

// Empty when the values are a whole save of counter n (or a first launch), else what is wrong.
std::string validate(const std::map<std::string, int32_t>& values, int32_t& n) {
  const auto counter = values.find("KillCounter");
  if (counter == values.end()) {
    n = 0;
    return values.count("KillCheck") ? "a check value without a counter" : "";
  }
  n = counter->second;
  const auto check = values.find("KillCheck");
  if (check == values.end() || check->second != checkOf(n)) return "the check value does not match the counter";
  for (int i = 0; i < kPads; ++i) {
    const auto pad = values.find("KillPad" + std::to_string(i));
    if (pad == values.end() || pad->second != n + i) return "a derived key does not match the counter";
  }
  return "";
}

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

// The game, started on dir, saving in a loop until it is killed.
int child(const std::string& dir) {
  game::GameOptions r;
  r.settings = std::make_unique<engine::FileSettingsBackend>(dir);
  r.dataDir = dir;
  r.logToStderr = false;
  game::GameApp app(std::move(r));
  if (!app.boot()) return 1;
  engine::SettingsStore& settings = app.settings();
  int32_t n = 0;
  const std::string why = validate(settings.values(), n);
  say("loaded " + std::to_string(n) + (why.empty() ? " ok" : " bad " + why));
  for (;;) {
    app.step({}, 1.0 / 60);
    ++n;
    settings.setInt("KillCounter", n);
    settings.setInt("KillCheck", checkOf(n));
    for (int i = 0; i < kPads; ++i) settings.setInt("KillPad" + std::to_string(i), n + i);
    if (!settings.save()) {
      say("fail " + settings.lastSaveError());
      return 1;
    }
    say("ack " + std::to_string(n));
  }
}

struct Counts {
  long kills = 0, reloads = 0, ok = 0, older = 0, invalid = 0, damaged = 0, fromBackup = 0, childFailed = 0;
  long acks = 0, killedBeforeFirstSave = 0;
};

// Lines from the child: "loaded N ok", "ack N", "fail ...".
struct ChildOutput {
  std::string buffer;
  long lastAck = -1;
  long loaded = -1;
  std::string loadProblem;
  std::string failure;
  long acks = 0;
  void take(const char* data, size_t n) {
    buffer.append(data, n);
    for (size_t eol; (eol = buffer.find('\n')) != std::string::npos;) {
      const std::string line = buffer.substr(0, eol);
      buffer.erase(0, eol + 1);
      if (line.rfind("ack ", 0) == 0) {
        lastAck = std::atol(line.c_str() + 4);
        ++acks;
      } else if (line.rfind("loaded ", 0) == 0) {
        loaded = std::atol(line.c_str() + 7);
        const size_t space = line.find(' ', 7);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (rest != "ok") loadProblem = rest;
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

int loop(const std::string& self, long kills, uint64_t seed, const std::string& dir, long maxDelayUs) {
  std::mt19937_64 rng(seed);
  std::filesystem::remove_all(dir);
  Counts c;
  long lastAck = 0;  // the newest save acknowledged by any run so far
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
    // The child's own reload first: it must be whole and at least the last acknowledged save.
    const auto started = std::chrono::steady_clock::now();
    while (out.loaded < 0 && out.failure.empty() &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
      if (!drain(fds[0], out, 100)) break;
    }
    ++c.reloads;
    bool good = true;
    if (out.loaded < 0) {
      int status = 0;
      const std::string how = ::waitpid(pid, &status, WNOHANG) == pid
                                  ? (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                       : "signal " + std::to_string(WTERMSIG(status)))
                                  : "no answer in 30 s";
      report("the game did not start (" + how + (out.failure.empty() ? "" : ", " + out.failure) + ")");
      ++c.childFailed;
      good = false;
    } else if (!out.loadProblem.empty()) {
      report("the game read invalid values: " + out.loadProblem);
      ++c.invalid;
      good = false;
    } else if (out.loaded < lastAck) {
      report("the game read save " + std::to_string(out.loaded) + ", older than acknowledged save " +
             std::to_string(lastAck));
      ++c.older;
      good = false;
    }
    // Let it save for a random while, then kill it wherever it is.
    const long delay = std::uniform_int_distribution<long>(0, maxDelayUs)(rng);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delay);
    while (std::chrono::steady_clock::now() < until) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() > 0) {
        if (!drain(fds[0], out, int(left.count()))) break;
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
    c.acks += out.acks;
    if (!out.failure.empty()) {
      report("a save failed: " + out.failure);
      ++c.childFailed;
      good = false;
    }
    if (out.lastAck >= 0) {
      lastAck = std::max(lastAck, out.lastAck);
    } else {
      ++c.killedBeforeFirstSave;
    }

    // The next launch's view, read here with the store itself.
    engine::Log log;
    log.setEcho(false);
    engine::SettingsStore store(std::make_unique<engine::FileSettingsBackend>(dir), &log);
    ++c.reloads;
    int32_t n = 0;
    const std::string why = validate(store.values(), n);
    bool damagedNow = false;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) damagedNow = true;
      if (line.text.find("using the last good copy") != std::string::npos) ++c.fromBackup;
    }
    if (damagedNow) {
      report("the settings read as damaged: " + log.lines().front().text);
      ++c.damaged;
      good = false;
    } else if (!why.empty()) {
      report("invalid values: " + why);
      ++c.invalid;
      good = false;
    } else if (n < lastAck) {
      report("read save " + std::to_string(n) + ", older than acknowledged save " + std::to_string(lastAck));
      ++c.older;
      good = false;
    }
    if (good) ++c.ok;
  }
  std::printf(
      "save kill loop: %ld kills, %ld reloads checked: %ld rounds whole, %ld older than the last acknowledged save, "
      "%ld with invalid values, %ld read as damaged, %ld where the game failed; %ld reloads from the last good "
      "copy, %ld kills before the first save of their run, %ld saves acknowledged, last %ld\n",
      c.kills, c.reloads, c.ok, c.older, c.invalid, c.damaged, c.childFailed, c.fromBackup,
      c.killedBeforeFirstSave, c.acks, lastAck);
  return c.ok == c.kills ? 0 : 1;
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
