// pocket-clinic-sim: the game without a window, as fast as the CPU allows.
//
//   pocket-clinic-sim play SCRIPT [options]     run a script of player actions and checks
//   pocket-clinic-sim replay FILE [options]     replay recorded input, print the log and keys
//   pocket-clinic-sim run [--seconds S]         run the game headless for a while
//   pocket-clinic-sim scenes check [DIR]        check every scene and prefab file
//   pocket-clinic-sim scenes tree NAME          print a scene's object tree
//   pocket-clinic-sim autoplay [options]        the player bot plays from the first launch (autoplay.h)
//
// Options: --data-dir DIR, --fresh, --seed N, --frame-time S, --scene NAME, --trace,
//          --record FILE, --screenshot FILE (after the run), --screenshot-dir DIR (where a
//          script's "screenshot FILE" puts a relative FILE; the working folder unless given), --size WxH (the
//          screen in pixels, 720x1280 unless given; 390x844 is a phone's shape), --key KEY=VALUE (a stored
//          key written before the game starts, after --fresh has cleared the store; repeatable).
// The script language is described at the top of apps/sim/driver.h.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <CLI/CLI.hpp>

#include "apps/common/input_recorder.h"
#include "apps/sim/autoplay.h"
#include "apps/sim/driver.h"
#include "apps/sim/scene_tool.h"
#include "apps/sim/screenshot.h"
#include "apps/sim/script.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/file_settings_backend.h"
#include "engine/draw/font.h"
#include "engine/draw/sprite_catalogue.h"
#include "game/content/sound_recipes.h"
#include "game/game_app.h"
#include "game/register_types.h"

namespace {

struct Options {
  std::string command, file, dataDir, scene, record, screenshot, screenshotDir;
  bool fresh = false, trace = false;
  uint64_t seed = 1;
  double frameTime = 1.0 / 60;
  double seconds = 10;
  int width = 720, height = 1280;
  std::vector<std::pair<std::string, int32_t>> keys;
};

// "390x844": both from 16 to 8192.
bool parseSize(const std::string& v, int& width, int& height) {
  const size_t x = v.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= v.size()) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i != x && (v[i] < '0' || v[i] > '9')) return false;
  }
  if (x > 5 || v.size() - x - 1 > 5) return false;
  const int w = std::stoi(v.substr(0, x)), h = std::stoi(v.substr(x + 1));
  if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

int usage(std::FILE* out = stderr) {
  std::fprintf(
      out,
      "usage: pocket-clinic-sim play SCRIPT | replay FILE | run [--seconds S] | scenes check [DIR] | "
      "scenes tree NAME\n"
      "options: --data-dir DIR --fresh --seed N --frame-time S --scene NAME --trace --record FILE "
      "--screenshot FILE --screenshot-dir DIR --size WxH --key KEY=VALUE (also --option=value)\n"
      "scripts: one action or check a line (wait, frames, tap, drag, expect, until, ...); the language\n"
      "is described at the top of apps/sim/driver.h, examples in tests/e2e/*.play\n");
  return 2;
}

// Ends a finished run at once: what it leaves (settings, recording, output) is written and
// flushed by now, and taking the whole game apart first would only cost time. Builds that check
// the heap for leaks take it apart as usual.
int endRun(int code) {
#if !defined(__SANITIZE_ADDRESS__)
  std::fflush(nullptr);
  std::_Exit(code);
#else
  return code;
#endif
}

// False with why when the path is not a plain file that can be read.
bool readFile(const std::string& path, std::string& out, std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    why = "is a folder, not a file";
    return false;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    why = "is not a plain file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::filesystem::exists(status) ? "cannot be read" : "not found";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// A number option in [min, max]; says what is wrong otherwise.
bool number(const std::string& option, const std::string& text, double min, double max, double& out) {
  std::string error;
  if (sim::readNumber(text, min, max, false, out, error)) return true;
  std::fprintf(stderr, "%s: %s\n", option.c_str(), error.c_str());
  return false;
}

// The options after the command, as "--opt value" or "--opt=value"; says what is wrong otherwise.
bool parseOptions(int argc, char** argv, int first, Options& o) {
  CLI::App cli{"pocket-clinic-sim " + o.command};
  std::string size, seed, frameTime, seconds;
  std::vector<std::string> keys;
  cli.add_flag("--fresh", o.fresh);
  cli.add_flag("--trace", o.trace);
  cli.add_option("--data-dir", o.dataDir);
  cli.add_option("--scene", o.scene);
  cli.add_option("--record", o.record);
  cli.add_option("--screenshot", o.screenshot);
  cli.add_option("--screenshot-dir", o.screenshotDir);
  cli.add_option("--size", size);
  cli.add_option("--key", keys)->allow_extra_args(false);  // one KEY=VALUE each time
  cli.add_option("--seed", seed);
  cli.add_option("--frame-time", frameTime);
  cli.add_option("--seconds", seconds);
  if (o.command != "run") cli.add_option("file", o.file);  // the script or recording
  std::vector<std::string> args(argv + first, argv + argc);
  std::reverse(args.begin(), args.end());  // the order CLI11 takes them in
  try {
    cli.parse(args);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
  if (cli.count("--size") && !parseSize(size, o.width, o.height)) {
    std::fprintf(stderr, "--size takes WxH, for example 390x844 (16 to 8192 pixels each)\n");
    return false;
  }
  for (const std::string& v : keys) {
    const size_t eq = v.find('=');
    double n = 0;
    if (eq == std::string::npos || eq == 0 ||
        !number("--key", v.substr(eq + 1), -2147483648.0, 2147483647.0, n) || n != double(int32_t(n))) {
      std::fprintf(stderr, "--key takes KEY=VALUE, VALUE a whole number, for example Iodine=1\n");
      return false;
    }
    o.keys.emplace_back(v.substr(0, eq), int32_t(n));
  }
  if (cli.count("--seed")) {
    double v = 0;
    if (!number("--seed", seed, 0, 9007199254740992.0, v)) return false;
    o.seed = uint64_t(v);
  }
  if (cli.count("--frame-time") && !number("--frame-time", frameTime, 1e-4, 1, o.frameTime)) return false;
  if (cli.count("--seconds") && !number("--seconds", seconds, 0, sim::ScriptLimits::kMaxSeconds, o.seconds)) {
    return false;
  }
  return true;
}

// Settings kept in memory across a relaunch (no data folder given).
class SharedMemoryBackend : public engine::SettingsBackend {
 public:
  explicit SharedMemoryBackend(std::shared_ptr<engine::MemorySettingsBackend> m) : m_(std::move(m)) {}
  std::optional<std::string> loadPrimary() override { return m_->loadPrimary(); }
  std::optional<std::string> loadBackup() override { return m_->loadBackup(); }
  bool save(const std::string& bytes) override { return m_->save(bytes); }
  [[nodiscard]] std::string describe() const override { return "memory"; }

 private:
  std::shared_ptr<engine::MemorySettingsBackend> m_;
};

std::shared_ptr<engine::MemorySettingsBackend>& memorySettings() {
  static auto m = std::make_shared<engine::MemorySettingsBackend>();  // one per process run
  return m;
}

std::unique_ptr<engine::SettingsBackend> settingsBackend(const Options& o) {
  if (o.dataDir.empty()) return std::make_unique<SharedMemoryBackend>(memorySettings());
  return std::make_unique<engine::FileSettingsBackend>(o.dataDir);
}

// The --key values, stored before the game starts (a --fresh store is cleared first, here).
bool presetKeys(Options& o) {
  if (o.keys.empty()) return true;
  engine::SettingsStore store(settingsBackend(o));
  if (o.fresh) store.clear();
  for (const auto& [key, value] : o.keys) store.setInt(key, value);
  if (!store.save()) {
    std::fprintf(stderr, "--key: cannot save the settings: %s\n",
                 store.readOnly() ? store.readOnlyReason().c_str() : store.lastSaveError().c_str());
    return false;
  }
  o.fresh = false;
  return true;
}

game::GameOptions runtimeOptions(const Options& o) {
  game::GameOptions r;
  if (o.dataDir.empty()) {
    r.settings = std::make_unique<SharedMemoryBackend>(memorySettings());
  } else {
    r.settings = std::make_unique<engine::FileSettingsBackend>(o.dataDir);
    r.dataDir = o.dataDir;
  }
  r.fresh = o.fresh;
  r.seed = o.seed;
  r.firstScene = o.scene;
  r.logToStderr = o.trace;
  r.logAll = o.trace;
  return r;
}

// The game could not show its first scene: why, from its log.
int didNotStart(game::GameApp& app) {
  std::fprintf(stderr, "the game did not start\n");
  for (const auto& l : app.engine().log().lines()) std::fprintf(stderr, "%s\n", l.text.c_str());
  return 1;
}

void writeScreenshot(game::GameApp& app, const std::string& path) {
  std::string error;
  if (!sim::writeScreenshot(app, path, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

void printKeys(game::GameApp& app) {
  for (const auto& [k, v] : app.settings().values()) std::printf("key %s %d\n", k.c_str(), v);
}

// Saves that failed during a run: a run with any fails, with the last message.
struct SaveFailures {
  int count = 0;
  std::string last;
  void add(game::GameApp& app) {
    count += app.settings().failedSaves();
    if (app.settings().failedSaves() > 0) last = app.settings().lastSaveError();
  }
  // Exit status 1 with the message when a save failed, else `status`.
  int report(const std::string& what, int status) const {
    if (count == 0) return status;
    std::fprintf(stderr, "%s: FAILED: %d save(s) failed; the last: %s\n", what.c_str(), count, last.c_str());
    return 1;
  }
};

int play(const Options& o) {
  std::string text, why;
  if (!readFile(o.file, text, why)) {
    std::fprintf(stderr, "cannot read script %s: %s\n", o.file.c_str(), why.c_str());
    return 2;
  }
  const sim::Script script = sim::loadScript(o.file);
  auto owned = std::make_unique<game::GameApp>(runtimeOptions(o));
  owned->setScreenSize(o.width, o.height);
  game::GameApp* current = owned.get();
  common::InputRecorder recorder;
  if (!o.record.empty() && !recorder.open(o.record)) {
    std::fprintf(stderr, "cannot write %s\n", o.record.c_str());
    return 2;
  }
  if (!current->boot()) return didNotStart(*current);
  SaveFailures failures;
  sim::DriverOptions d;
  d.relaunch = [&]() -> game::GameApp* {
    owned->shutdown();
    failures.add(*owned);
    owned.reset();
    Options again = o;
    again.fresh = false;
    owned = std::make_unique<game::GameApp>(runtimeOptions(again));
    owned->setScreenSize(o.width, o.height);
    current = owned.get();
    return owned->boot() ? owned.get() : nullptr;
  };
  d.frameTime = o.frameTime;
  d.trace = o.trace;
  d.screenshotDir = o.screenshotDir;
  uint64_t frameIndex = 0;
  if (recorder.isOpen()) {
    d.onFrame = [&](const engine::FrameInput& in, double dt) {
      common::RecordedFrame f;
      f.index = frameIndex++;
      f.dt = dt;
      f.input = in;
      if (f.index == 0) {
        f.input.screenWidth = current->screenWidth();
        f.input.screenHeight = current->screenHeight();
      }
      recorder.write(f);
    };
  }
  sim::Driver driver(*current, d);
  const bool ok = driver.run(script);
  game::GameApp& app = driver.app();
  if (!o.screenshot.empty()) writeScreenshot(app, o.screenshot);
  app.shutdown();
  failures.add(app);
  if (!ok) {
    std::fprintf(stderr, "%s: FAILED\n%s\n", o.file.c_str(), driver.failure().c_str());
    return failures.report(o.file, 1);
  }
  if (failures.count > 0) return failures.report(o.file, 1);
  std::printf("%s: ok (%lld frames, %.2f s of game time%s)\n", o.file.c_str(),
              (long long)app.engine().time().frameCount, app.engine().time().time,
              app.engine().quitRequested() ? "; the game quit" : "");
  recorder.close();
  return endRun(0);
}

int replay(const Options& o) {
  std::string text, why;
  if (!readFile(o.file, text, why)) {
    std::fprintf(stderr, "cannot read recording %s: %s\n", o.file.c_str(), why.c_str());
    return 2;
  }
  auto parsed = common::parseRecording(text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", o.file.c_str(), parsed.error.c_str());
    return 2;
  }
  game::GameApp app(runtimeOptions(o));
  app.setScreenSize(o.width, o.height);
  if (!app.boot()) return didNotStart(app);
  common::InputReplay replayer(std::move(parsed.frames));
  while (!replayer.finished()) {
    const common::RecordedFrame f = replayer.next(app.screenWidth(), app.screenHeight());
    app.engine().advanceRealTime(f.away);
    app.step(f.input, f.dt);
  }
  if (!o.screenshot.empty()) writeScreenshot(app, o.screenshot);
  app.shutdown();  // first, so that the final save's lines are printed too
  for (const auto& l : app.engine().log().lines())
    std::printf("%s%s\n", l.level == engine::LogLevel::Info ? "" : "[",
                l.level == engine::LogLevel::Info
                    ? l.text.c_str()
                    : (std::string(engine::levelName(l.level)) + "] " + l.text).c_str());
  printKeys(app);
  SaveFailures failures;
  failures.add(app);
  return failures.report(o.file, 0);
}

int run(const Options& o) {
  game::GameApp app(runtimeOptions(o));
  app.setScreenSize(o.width, o.height);
  std::printf("pocket-clinic-sim: running the game headless for %.1f s of game time (no window)\n",
              o.seconds);
  if (!app.boot()) return didNotStart(app);
  const long long frames = (long long)(o.seconds / o.frameTime);
  for (long long i = 0; i < frames && !app.engine().quitRequested(); ++i) app.step({}, o.frameTime);
  if (app.engine().quitRequested()) {
    std::printf("the game quit in scene %s after %lld frames\n", app.engine().activeScene().name.c_str(),
                (long long)app.engine().time().frameCount);
  } else {
    std::printf("scene %s after %lld frames\n", app.engine().activeScene().name.c_str(), frames);
  }
  if (!o.screenshot.empty()) writeScreenshot(app, o.screenshot);
  app.shutdown();
  SaveFailures failures;
  failures.add(app);
  return failures.report("run", 0);
}

int scenes(int argc, char** argv) {
  engine::Engine e;
  e.log().setEcho(false);
  game::registerAllTypes(e.registry());
  engine::SpriteCatalogue sprites;
  std::vector<std::string> errors;
  sprites.load(std::string(POCKET_ASSETS_DIR) + "/sprites.json", errors);
  for (const auto& err : errors) std::fprintf(stderr, "%s\n", err.c_str());
  engine::SoundBank sounds(game::soundRecipes());
  engine::Font font;
  std::string fontError;
  if (!font.loadFile(POCKET_FONT_FILE, fontError)) {
    std::fprintf(stderr, "%s: texts cannot be measured\n", fontError.c_str());
    errors.push_back(fontError);
  }
  sim::SceneToolSetup setup;
  setup.font = font.loaded() ? &font : nullptr;
  setup.sprites = &sprites;
  setup.registry = &e.registry();
  setup.spriteExists = [&](const std::string& n) { return sprites.has(n); };
  setup.clipExists = [&](const std::string& n) { return sounds.hasClip(n); };
  setup.assetsDir = POCKET_ASSETS_DIR;
  std::vector<std::string> args(argv + 2, argv + argc);
  const int status = sim::runScenesCommand(args, setup, std::cout, std::cerr);
  return errors.empty() ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A run is short and its heap goes up and down with every scene: grow it in large steps and
  // keep what was freed, so the same pages are not faulted in again and again.
  mallopt(M_TOP_PAD, 8 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
  if (argc < 2) return usage();
  const std::string command = argv[1];
  bool help = command == "help";
  for (int i = 1; i < argc; ++i)
    help = help || std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h";
  if (help) {
    usage(stdout);
    return 0;
  }
  if (command == "scenes") return scenes(argc, argv);
  if (command == "autoplay") return sim::autoplayMain(argc, argv);  // its own options (apps/sim/autoplay.h)
  Options o;
  o.command = command;
  if (!parseOptions(argc, argv, 2, o)) return usage();
  if (!presetKeys(o)) return 1;
  if (command == "play" && !o.file.empty()) return play(o);
  if (command == "replay" && !o.file.empty()) return replay(o);
  if (command == "run") return run(o);
  return usage();
}
