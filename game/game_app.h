#pragma once
// The whole game assembled on the engine: types, scenes, sprites, input, physics, audio,
// advertising and drawing. Front ends reach it through Runtime (runtime.h); the headless
// driver uses it directly.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/screen.h"
#include "game/runtime.h"

namespace engine {
class SimulatedAdSdk;
class RecordingAudioOutput;
}

namespace game {

class GameApp {
 public:
  explicit GameApp(RuntimeOptions options);
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;
  ~GameApp();

  // Loads the first scene (the splash unless options name another). False when it cannot.
  bool boot();
  // One frame: input first (the ad overlay takes taps while it shows), then dt seconds.
  void step(const engine::FrameInput& input, double dt);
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
};

}  // namespace game
