#include "apps/desktop/sdl_app.h"

#include <SDL.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "apps/common/away_time.h"
#include "apps/common/demo_mode.h"
#include "apps/common/input_recorder.h"
#include "apps/desktop/desktop_services.h"
#include "apps/desktop/sdl_audio.h"
#include "apps/desktop/sdl_batch_renderer.h"
#include "apps/desktop/window_icon.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/file_settings_backend.h"
#include "engine/draw/png_writer.h"
#include "game/content/sound_recipes.h"
#include "game/game_app.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1280;
constexpr double kMaxFrameSeconds = 0.1;  // a longer stall is stepped as this much

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

void discardSdlLog(void*, int, SDL_LogPriority, const char*) {}

// CPU time of the calling thread, in seconds: beside the wall time, which on a busy machine also
// counts waiting for a core.
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// Where a frame's time goes (--verbose), averaged over a few seconds.
struct FrameStats {
  int frames = 0, drawn = 0;
  double step = 0, batch = 0, draw = 0, drawCpu = 0;
  void add(double stepSeconds, double batchSeconds, double drawSeconds, double drawCpuSeconds, bool redrawn) {
    ++frames;
    drawn += redrawn;
    step += stepSeconds;
    batch += batchSeconds;
    draw += drawSeconds;
    drawCpu += drawCpuSeconds;
  }
  void print() const {
    std::fprintf(
        stderr,
        "pocket-clinic: per frame: step %.2f ms, primitives %.2f ms, draw %.2f ms (CPU %.2f ms); %d of "
        "%d drawn\n",
        step * 1000 / frames, batch * 1000 / frames, draw * 1000 / frames, drawCpu * 1000 / frames, drawn,
        frames);
  }
};

// A variable that is set but empty counts as unset. This tells only that a display is named;
// whether it answers shows when SDL starts.
bool displayVariableSet() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// A letter key as its upper-case letter, a digit key (keypad too) as its digit; else 0.
char typedKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return char('A' + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return char('0' + (sym - SDLK_0));
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return char('1' + (sym - SDLK_KP_1));
  if (sym == SDLK_KP_0) return '0';
  return 0;
}

// Runs fn with stderr sent to /dev/null: video and audio back ends print while they probe.
template <class Fn>
auto withQuietStderr(Fn fn) {
  // Text already buffered must go out before the switch, or it would end up in /dev/null. The
  // second flush does the reverse and keeps the probe's text from reaching the restored stderr.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int devnull = open("/dev/null", O_WRONLY);
  // If either descriptor could not be had, stderr stays as it is and fn still runs. fn must return
  // a value and must not throw, since the restore is plain code after the call.
  if (saved >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
  if (devnull >= 0) close(devnull);
  auto result = fn();
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  return result;
}

// Without a GPU device node, "accelerated" means OpenGL drawn by the CPU: slower and far larger
// than SDL's own software renderer.
bool gpuDeviceAvailable() {
  // With ec passed, a missing /dev/dri gives an empty loop instead of an exception.
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    // Render nodes have names such as renderD128; a card node alone does not count.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// An empty file gives an empty string, not nullopt. As a recording that is no error but a replay
// with no frames, finished from the start.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The SDL subsystems, shut down in reverse order.
struct SdlSession {
  bool video = false, audio = false;
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    // Audio goes first because SDL_Quit shuts down whatever is still running.
    if (audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (video) SDL_Quit();
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class DesktopApp {
 public:
  DesktopApp(const Options& options, const DataFiles& files, Clock::time_point launched)
      : options_(options), files_(files), launched_(launched) {
    services_.setPageDir(files.pageDir);
  }
  int run();

 private:
  bool startSdl();
  bool createWindow();
  bool openInputFiles();
  bool startGame(const std::string& firstScene);
  void pollEvents(engine::FrameInput& input);
  void handleWindowEvent(const SDL_WindowEvent& e, engine::FrameInput& input);
  void setActive(bool focused, bool minimised, engine::FrameInput& input);
  void pointer(engine::PointerEvent::Type type, engine::Vec2 position, engine::FrameInput& input);
  [[nodiscard]] engine::Vec2 windowToPixels(int x, int y) const;
  [[nodiscard]] double refreshPeriod() const;
  bool readWindow(int width, int height, std::vector<uint8_t>& rgba);
  bool writeScreenshot(int width, int height, const std::vector<uint8_t>& rgba);
  void toggleFullscreen();
  void mark(const char* what);

  const Options& options_;
  const DataFiles& files_;
  Clock::time_point launched_;
  // Members are destroyed in reverse order, so this place matters: the painter goes before its
  // renderer, the renderer before its window, and all of them before SDL itself is shut down.
  SdlSession sdl_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  bool software_ = false;  // SDL's software renderer, chosen or because there is no GPU
  bool vsync_ = false;
  std::string rendererName_;
  std::unique_ptr<SdlBatchRenderer> painter_;

  engine::SoundBank sounds_{game::soundRecipes()};
  std::unique_ptr<SdlAudio> audio_;
  DesktopServices services_;
  std::unique_ptr<game::GameApp> game_;
  std::unique_ptr<common::DemoMode> demo_;  // --demo, until the player's first touch
  bool keyPressed_ = false;                 // any key this frame (it ends a demo)
  [[nodiscard]] game::GameApp& app() { return demo_ ? demo_->game() : *game_; }
  common::InputRecorder recorder_;
  std::optional<common::InputReplay> replay_;
  common::AwayTime away_;

  bool closeRequested_ = false;
  bool mustRedraw_ = true;  // the window lost its picture (exposed, resized)
  // active_ is the last result of focused_ && !minimised_, kept so that setActive can tell a real
  // change from a repeated event.
  bool focused_ = true, minimised_ = false, active_ = true;
  // At most one of the two is true: mouse and touch share a single pointer, and whichever presses
  // first holds it until release.
  bool mouseDown_ = false, fingerDown_ = false;
  // Has a meaning only while fingerDown_ is true.
  SDL_FingerID finger_ = 0;
  engine::Vec2 lastPointer_;
};

// CPU time of the whole process so far (every thread), in milliseconds.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void DesktopApp::mark(const char* what) {
  if (options_.verbose) {
    std::fprintf(stderr, "pocket-clinic: %-12s %6.1f ms (CPU %5.1f ms)\n", what,
                 secondsBetween(launched_, Clock::now()) * 1000.0, processCpuMs());
  }
}

bool DesktopApp::startSdl() {
  SDL_LogSetOutputFunction(&discardSdlLog, nullptr);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const bool driverChosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  software_ = options_.software || (!options_.accelerated && !driverChosen && !gpuDeviceAvailable());
  if (software_) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else SDL probes OpenGL for the window surface
  }
  // The game reads keys, never composed text: X need not parse its compose table (thousands of
  // lines, a third of start-up) for the input method. A player's own table is still honoured.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  sdl_.video = withQuietStderr([] { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; });
  if (!sdl_.video) return false;
  mark("video");
  audio_ = std::make_unique<SdlAudio>(sounds_);
  const bool sound = withQuietStderr([this] {
    sdl_.audio = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return sdl_.audio && audio_->open();
  });
  if (!sound) std::fprintf(stderr, "pocket-clinic: no audio device; playing without sound\n");
  mark("audio");
  return true;
}

bool DesktopApp::createWindow() {
  int width = options_.width, height = options_.height;
  if (width == 0) {
    width = 450;
    height = 800;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
      height = std::max(320, static_cast<int>(usable.h * 0.85));
      width = height * kReferenceWidth / kReferenceHeight;
    }
  }
  window_.reset(SDL_CreateWindow("Pocket Clinic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                 height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) return false;
  mark("window");
  SDL_SetWindowMinimumSize(window_.get(), 90, 160);
  if (!software_) {
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  }
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    rendererName_ = info.name ? info.name : "";
    // The software renderer draws to the window surface, where presenting never waits.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && rendererName_ != "software";
  }
  mark("renderer");
  painter_ =
      std::make_unique<SdlBatchRenderer>(renderer_.get(), rendererName_ == "software", files_.fontFile);
  mark("font");
  if (!painter_->texts().hasFont()) {
    std::fprintf(stderr, "pocket-clinic: the game's font (%s) cannot be read; texts are not drawn\n",
                 files_.fontFile.c_str());
  }
  setWindowIcon(window_.get(), files_.iconFile);
  return true;
}

bool DesktopApp::openInputFiles() {
  // The replay is read and checked before the record file is opened, so a bad replay leaves an
  // existing record file as it was.
  if (!options_.replayFile.empty()) {
    const std::optional<std::string> text = readFile(options_.replayFile);
    if (!text) {
      std::fprintf(stderr, "pocket-clinic: cannot read %s\n", options_.replayFile.c_str());
      return false;
    }
    common::ParsedRecording parsed = common::parseRecording(*text);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "pocket-clinic: %s: %s\n", options_.replayFile.c_str(), parsed.error.c_str());
      return false;
    }
    replay_.emplace(std::move(parsed.frames));
  }
  if (!options_.recordFile.empty() && !recorder_.open(options_.recordFile)) {
    std::fprintf(stderr, "pocket-clinic: cannot write %s\n", options_.recordFile.c_str());
    return false;
  }
  return true;
}

bool DesktopApp::startGame(const std::string& firstScene) {
  const std::string dataDir =
      engine::defaultDataDirectory(game::kDataFolderName, game::kDataFolderVariable, options_.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "pocket-clinic: cannot use the data folder %s: %s\n", dataDir.c_str(),
                 ec.message().c_str());
    return false;
  }
  if (options_.verbose) {
    std::fprintf(stderr, "pocket-clinic: assets from %s, font %s\n", files_.assetsDir.c_str(),
                 files_.fontFile.c_str());
  }
  game::GameOptions go;
  go.settings = std::make_unique<engine::FileSettingsBackend>(dataDir);
  go.audio = audio_.get();
  go.services = &services_;
  go.dataDir = dataDir;
  go.assetsDir = files_.assetsDir;
  go.fontFile = files_.fontFile;
  go.firstScene = firstScene;
  go.seed = options_.seed;
  go.fresh = options_.fresh;
  go.logAll = options_.verbose;  // else the terminal shows only warnings and errors
  go.keptScenePlans = 1;         // memory over load time: a scene loaded again is read again
  try {
    game_ = std::make_unique<game::GameApp>(std::move(go));
    // A first scene that fails to load shows its problems on screen (the scene-error overlay).
    (void)game_->boot();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pocket-clinic: cannot start the game: %s\n", e.what());
    return false;
  }
  mark("game");
  return true;
}

// On high-density screens SDL reports the mouse in window units while the game works in output
// pixels. A window 450 wide with an output of 900 turns x = 100 into 200. A reported size of 0
// gives a scale of 1 instead of a division by zero.
engine::Vec2 DesktopApp::windowToPixels(int x, int y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
  const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
  return {x * sx, y * sy};
}

void DesktopApp::pointer(engine::PointerEvent::Type type, engine::Vec2 position, engine::FrameInput& input) {
  // Remembered so that setActive can end a press at its last known place.
  lastPointer_ = position;
  input.pointer.push_back({type, position});
}

// Callers pass the new value of one state and the current value of the other. Minimising a window
// that has already lost focus changes nothing, and restoring it without focus leaves it inactive.
// The pause and resume flags are not set here but in pollEvents, once the queue is empty.
void DesktopApp::setActive(bool focused, bool minimised, engine::FrameInput& input) {
  focused_ = focused;
  minimised_ = minimised;
  const bool active = focused_ && !minimised_;
  if (active == active_) return;
  active_ = active;
  if (!active && (mouseDown_ || fingerDown_)) {
    // A press cannot outlive the focus: it ends where it was.
    pointer(engine::PointerEvent::Type::Up, lastPointer_, input);
    // With the flags cleared, the real release that may follow is ignored in pollEvents, so the
    // game gets one Up for the Down.
    mouseDown_ = fingerDown_ = false;
  }
}

void DesktopApp::handleWindowEvent(const SDL_WindowEvent& e, engine::FrameInput& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setActive(false, minimised_, input);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setActive(true, minimised_, input);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      setActive(focused_, true, input);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      setActive(focused_, false, input);
      // run() skips drawing while the picture is unchanged, so a window that lost its content
      // would stay blank without this.
      mustRedraw_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closeRequested_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      mustRedraw_ = true;
      break;
    default:
      break;
  }
}

void DesktopApp::toggleFullscreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain fullscreen bit, so this test is true for
  // either kind of fullscreen.
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopApp::pollEvents(engine::FrameInput& input) {
  using Type = engine::PointerEvent::Type;
  const bool wasActive = active_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        handleWindowEvent(e.window, input);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        keyPressed_ = true;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
          input.back = true;
        } else if (e.key.keysym.sym == SDLK_F11) {
          toggleFullscreen();
        } else if (const char key = typedKey(e.key.keysym.sym); key != 0) {
          input.keys += key;  // the form's on-screen key of that name
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (!mouseDown_ && !fingerDown_) {
          mouseDown_ = true;
          pointer(Type::Down, windowToPixels(e.button.x, e.button.y), input);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
          pointer(Type::Move, windowToPixels(e.motion.x, e.motion.y), input);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        pointer(Type::Up, windowToPixels(e.button.x, e.button.y), input);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph);
        const engine::Vec2 at{e.tfinger.x * pw, e.tfinger.y * ph};
        if (e.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          pointer(Type::Down, at, input);
        } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
          if (e.type == SDL_FINGERUP) fingerDown_ = false;
          pointer(e.type == SDL_FINGERUP ? Type::Up : Type::Move, at, input);
        }
        break;
      }
      default:
        break;
    }
  }
  // Only the frame's net change counts (a window being mapped is hidden and shown at once).
  if (active_ != wasActive) (active_ ? input.appResume : input.appPause) = true;
}

double DesktopApp::refreshPeriod() const {
  SDL_DisplayMode mode{};
  // SDL returns a negative index when it cannot tell the display; the first display is asked then.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  int hz = 60;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  // The limits keep the frame time between 1/240 and 1/30 of a second, and 60 Hz stands in when
  // SDL reports no rate.
  return 1.0 / std::clamp(hz, 30, 240);
}

bool DesktopApp::readWindow(int width, int height, std::vector<uint8_t>& rgba) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    std::fprintf(stderr, "pocket-clinic: cannot read the window's pixels\n");
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
  return true;
}

bool DesktopApp::writeScreenshot(int width, int height, const std::vector<uint8_t>& rgba) {
  const std::filesystem::path path(options_.screenshotFile);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!engine::writePng(options_.screenshotFile, width, height, rgba)) {
    std::fprintf(stderr, "pocket-clinic: cannot write %s\n", options_.screenshotFile.c_str());
    return false;
  }
  return true;
}

int DesktopApp::run() {
  mark("start");
  if (!displayVariableSet()) {
    std::puts(kNoDisplayLine);
    return kExitNoDisplay;
  }
  if (!openInputFiles()) return kExitError;
  if (!startSdl()) {
    std::puts(kNoDisplayLine);
    return kExitNoDisplay;
  }
  if (!createWindow()) {
    std::puts(kNoDisplayLine);
    return kExitNoDisplay;
  }
  if (options_.demo) {
    demo_ = std::make_unique<common::DemoMode>([this, seed = options_.seed]() mutable {
      game::GameOptions go = common::demoGameOptions(seed++, audio_.get());
      go.assetsDir = files_.assetsDir;
      go.fontFile = files_.fontFile;
      return go;
    });
  } else if (!startGame(options_.scene)) {
    return kExitError;
  }

  int exitCode = kExitOk;
  const double period = refreshPeriod();
  // With a real vsync the present call paces frames; this only stops a runaway loop.
  const double minFrame = vsync_ ? period * 0.9 : period;
  const bool screenshot = !options_.screenshotFile.empty();
  // The screenshot's frame drawn whole even where frames persist: what a screenshot of partly
  // redrawn frames is checked against.
  const char* wholeShot = std::getenv("POCKET_SCREENSHOT_WHOLE");
  const bool shootWhole =
      rendererName_ != "software" || (wholeShot != nullptr && std::string(wholeShot) == "1");
  double unscaledTime = 0;
  int sentWidth = 0, sentHeight = 0;
  uint64_t frame = 0;
  FrameStats stats;
  Clock::time_point previous = Clock::now();
  Clock::time_point deadline = previous;
  bool running = true;
  try {
    while (running) {
      engine::FrameInput input;
      pollEvents(input);
      const Clock::time_point now = Clock::now();
      double dt = frame == 0 ? period : std::clamp(secondsBetween(previous, now), 0.0, kMaxFrameSeconds);
      previous = now;
      int width = 0, height = 0;
      SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
      // Real time away that the frames stepped meanwhile (each capped) did not cover.
      const double clock = secondsBetween(launched_, now);
      away_.stepped(dt);  // counts only while away: this frame's time, up to a resume now
      if (input.appPause) away_.paused(clock);
      double away = input.appResume ? away_.resumed(clock) : 0.0;
      if (replay_ && !replay_->finished()) {
        // Replayed frames bring their own input and times; the window's pause and resume still count.
        common::RecordedFrame recorded = replay_->next(width, height);
        recorded.input.appPause = recorded.input.appPause || input.appPause;
        recorded.input.appResume = recorded.input.appResume || input.appResume;
        input = std::move(recorded.input);
        dt = recorded.dt;
        away = recorded.away;
      }
      if (width != sentWidth || height != sentHeight) {
        input.screenWidth = sentWidth = width;
        input.screenHeight = sentHeight = height;
      }
      if (demo_) {
        if (common::isPlayerInput(input) || keyPressed_) {
          // The player takes over at the main menu of their own game; the touch that ended the
          // demo does not reach it.
          demo_.reset();
          if (!startGame("MainMenu")) throw std::runtime_error("the game did not start after the demo");
          input.pointer.clear();
          input.back = false;
          input.screenWidth = width;
          input.screenHeight = height;
        } else {
          input = demo_->nextFrame(input, dt);
        }
      }
      keyPressed_ = false;
      recorder_.write({frame, dt, away, input});
      if (away > 0 && options_.verbose) std::fprintf(stderr, "pocket-clinic: back after %.1f s away\n", away);
      const Clock::time_point stepStart = Clock::now();
      app().engine().advanceRealTime(away);
      app().step(input, dt);
      unscaledTime += dt;
      const Clock::time_point batchStart = Clock::now();
      const engine::PrimitiveBatch& batch = app().primitives(width, height);
      const Clock::time_point drawStart = Clock::now();
      const double drawCpuStart = options_.verbose ? threadCpuSeconds() : 0.0;
      bool shoot = false, stalled = false, replayEnded = false;
      if (screenshot) {
        const bool reached = options_.screenshotAtEnd
                                 ? replay_->finished()
                                 : app().engine().time().time >= options_.screenshotAfter;
        stalled = !options_.screenshotAtEnd && unscaledTime > options_.screenshotAfter * 4 + 30;
        // A fast replay ends the run with its last frame: a screenshot not yet taken is taken then.
        replayEnded = !reached && options_.fastReplay && replay_ && replay_->finished();
        shoot = reached || stalled || replayEnded;
      }
      // An unchanged picture is not drawn again: the window keeps showing it. A screenshot reads
      // what the window shows; only a renderer whose frames do not persist draws it whole first.
      const bool redraw = painter_->draw(batch, mustRedraw_ || (shoot && shootWhole));
      mustRedraw_ = false;
      // A screenshot's pixels are read before the frame is handed to the display (a renderer whose
      // frames do not persist may lose them there) and written out after it is shown.
      std::vector<uint8_t> pixels;
      const bool pixelsRead = shoot && readWindow(width, height, pixels);
      if (redraw) painter_->present();
      if (options_.verbose) {
        const Clock::time_point end = Clock::now();
        stats.add(secondsBetween(stepStart, batchStart), secondsBetween(batchStart, drawStart),
                  secondsBetween(drawStart, end), threadCpuSeconds() - drawCpuStart, redraw);
        if (stats.frames == 600) {
          stats.print();
          stats = {};
        }
      }
      // The first frame is shown now: its figures come before any work on a screenshot.
      if (frame == 0 && options_.verbose) {
        std::fprintf(stderr, "pocket-clinic: first frame: step %.1f ms, primitives %.1f ms, draw %.1f ms\n",
                     secondsBetween(stepStart, batchStart) * 1000,
                     secondsBetween(batchStart, drawStart) * 1000,
                     secondsBetween(drawStart, Clock::now()) * 1000);
        std::fprintf(
            stderr,
            "pocket-clinic: first frame drawn %.1f ms after launch, CPU %.1f ms (%s renderer%s, %dx%d)\n",
            secondsBetween(launched_, Clock::now()) * 1000.0, processCpuMs(), rendererName_.c_str(),
            vsync_ ? ", vsync" : "", width, height);
      }
      if (shoot) {
        if (stalled) {
          std::fprintf(stderr,
                       "pocket-clinic: game time stopped at %.3f s before %.3f s; screenshot taken now\n",
                       app().engine().time().time, options_.screenshotAfter);
        } else if (replayEnded) {
          std::fprintf(stderr,
                       "pocket-clinic: the replay ended at %.3f s, before %.3f s; screenshot taken now\n",
                       app().engine().time().time, options_.screenshotAfter);
        }
        const bool late = stalled || replayEnded;
        exitCode = !(pixelsRead && writeScreenshot(width, height, pixels)) ? kExitError
                   : late                                                  ? kExitScreenshotLate
                                                                           : kExitOk;
        const std::string scene = app().engine().activeScene().name;
        if (exitCode == kExitOk && !options_.expectScene.empty() && scene != options_.expectScene) {
          std::fprintf(stderr, "pocket-clinic: scene %s is showing, not %s\n", scene.c_str(),
                       options_.expectScene.c_str());
          exitCode = kExitWrongScene;
        }
        running = false;
      }
      // Sounds are synthesized when first played (3 ms at most, for a music loop): a visit keeps
      // only the clips it has heard, not all 4.4 MB of them.
      ++frame;
      if (closeRequested_ || app().engine().quitRequested() || services_.quitRequested()) running = false;
      if (options_.fastReplay && replay_ && replay_->finished()) running = false;
      // Pace to the display's refresh (no vsync, or minimised where present may not wait).
      const double pace = minimised_ ? period : minFrame;
      deadline = std::max(
          deadline + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace)),
          Clock::now());
      if (running && !options_.fastReplay) std::this_thread::sleep_until(deadline);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pocket-clinic: stopped by an error: %s\n", e.what());
    exitCode = kExitError;
  }
  recorder_.close();
  if (game_) game_->shutdown();  // a demo's game keeps nothing
  demo_.reset();
  game_.reset();
  return exitCode;
}

}  // namespace

int runDesktop(const Options& options, const DataFiles& files) {
  const Clock::time_point launched = Clock::now();
  DesktopApp app(options, files, launched);
  return app.run();
}

}  // namespace desktop
