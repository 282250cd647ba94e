#pragma once
// The level-outcome HUD. For now only its pause flag, which the drag widgets read.
namespace game {

class UiHandler {
 public:
  // Set while the game is paused by the HUD; reset with the foundation statics.
  static inline bool isPaused = false;
};

}  // namespace game
