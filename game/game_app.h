#pragma once
// The whole game assembled on the engine: types, scenes, sprites, sounds, input, physics, audio,
// advertising and drawing. The one way into the game for every front end (desktop, web, the
// headless driver): frame input and time in, a draw list and sound out, the engine for look-ups.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/core/settings_store.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/screen.h"
#include "game/identity.h"

namespace engine {
class SimulatedAdSdk;
class RecordingAudioOutput;
}  // namespace engine

namespace game {

struct GameOptions {
  std::unique_ptr<engine::SettingsBackend> settings;  // null: kept in memory
  engine::AudioOutput* audio = nullptr;               // null: what plays is recorded (recordedAudio)
  engine::PlatformServices* services = nullptr;       // may be null (open URL / quit only logged)
  std::string dataDir;                                // analytics and ad settings files; may be empty
  std::string firstScene;                             // empty: the splash (build index 0)
  std::string assetsDir;                              // empty: the built-in assets folder
  std::string fontFile;                               // empty: the built-in font file
  std::string fixturesDir;  // read in front of the assets (a test's scenes); empty: none
  uint64_t seed = 1;
  bool fresh = false;  // start with empty settings
  bool logToStderr = true;
  bool logAll = false;        // echo every log line; false: only warnings and errors (the log keeps all)
  size_t keptScenePlans = 0;  // scene descriptions kept for later loads (0: every scene's)
};

// Why scene cannot be the first scene of the build in assetsDir (empty: the built-in folder),
// in the words the engine logs; empty when it can (an empty name is the splash). Reads only the
// build list, so a front end can refuse a wrong name before it opens a window.
[[nodiscard]] std::string firstSceneProblem(const std::string& assetsDir, const std::string& scene);

class GameApp {
 public:
  explicit GameApp(GameOptions options);
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;
  ~GameApp();

  // Loads the first scene (the splash unless options name another). False when it cannot.
  bool boot();
  // One frame: input first (the ad overlay takes taps while it shows), then dt seconds of
  // unscaled time. Real time that passed without frames (the application was away) goes to
  // engine().advanceRealTime before the frame that reports the resume.
  void step(const engine::FrameInput& input, double dt);
  // Saves the settings; call before the process ends.
  void shutdown();

  [[nodiscard]] engine::Engine& engine();
  [[nodiscard]] engine::SettingsStore& settings();
  [[nodiscard]] engine::SimulatedAdSdk* ads();  // null when the game has no advertising
  // What was played, when no platform audio output was given (headless); else null.
  [[nodiscard]] engine::RecordingAudioOutput* recordedAudio();
  [[nodiscard]] engine::ScreenMapping mapping() const;
  // What to draw for the frame just run; the storage is reused from frame to frame.
  [[nodiscard]] const engine::DrawList& drawList(int screenWidth, int screenHeight);
  [[nodiscard]] const engine::PrimitiveBatch& primitives(int screenWidth, int screenHeight);
  // Drawn over everything else each frame (a demo's finger); empty: nothing.
  void setOverlay(std::function<void(engine::DrawList&)> overlay) { overlay_ = std::move(overlay); }

  // The screen size until a frame's input brings another (the headless driver's --size).
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    engine().setScreenSize(width, height);
  }
  [[nodiscard]] int screenWidth() const { return screenWidth_; }
  [[nodiscard]] int screenHeight() const { return screenHeight_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  int screenWidth_ = 720, screenHeight_ = 1280;
  std::function<void(engine::DrawList&)> overlay_;
};

}  // namespace game
