#pragma once
// The demo mode of the desktop and the web front ends: the player bot plays a game of its own
// (settings in memory, never the player's) at a player's pace, with its finger drawn, looping
// through the patients. The first real touch, click or key ends it; the front end then starts
// the player's own game at the main menu.
#include <functional>
#include <memory>

#include "apps/common/player_bot.h"
#include "engine/core/platform.h"
#include "game/game_app.h"

namespace common {

// The demo's game: an in-memory store, a fresh start, no advertising account.
// audio: the front end's output (null: what plays is only recorded).
[[nodiscard]] game::GameOptions demoGameOptions(uint64_t seed, engine::AudioOutput* audio);

// Something a person did in this frame's input (a press or the back key), as against the
// window's own events (a resize, the focus coming and going).
[[nodiscard]] bool isPlayerInput(const engine::FrameInput& input);

class DemoMode {
 public:
  // makeOptions: the options of each demo game (demoGameOptions and the front end's paths).
  explicit DemoMode(std::function<game::GameOptions()> makeOptions);

  [[nodiscard]] game::GameApp& game() { return *game_; }
  // The bot's input for the next frame of dt seconds, with the window's own fields of `window`
  // (screen size, pause and resume) kept. A bot that got stuck starts the demo again.
  engine::FrameInput nextFrame(const engine::FrameInput& window, double dt);
  [[nodiscard]] int patientsFinished() const { return finished_; }

 private:
  void start();

  std::function<game::GameOptions()> makeOptions_;
  uint64_t seed_ = 1;
  std::unique_ptr<game::GameApp> game_;
  std::unique_ptr<PlayerBot> bot_;
  int patient_ = 0, finished_ = 0;
  std::string scene_;
  bool presented_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace common
