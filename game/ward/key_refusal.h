#pragma once
// The on-screen keyboard's short "no" for a wrong key: the key flashes red for a moment, the
// "wrong" buzz plays and "Wrong key X" is logged. The admission desk and the scholarship cheque
// each keep one; the key guide counts its refusals to bring the hand to the right key at once.
// Also the desktop keyboard's path to the on-screen keys: a letter presses the shown key of
// that name, as a tap on it would.
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
}

namespace game {

class SoundManager;

class KeyRefusal {
 public:
  static constexpr double kSeconds = 0.35;
  static constexpr engine::Color kColor{1.0f, 0.45f, 0.45f, 1};

  // Flashes the key (when it has an image), plays the buzz and logs.
  void refuse(engine::Engine& e, SoundManager* sound, engine::GameObject& key);
  // A wrong key with nothing on screen to flash (a keyboard letter no key carries).
  void refuse(engine::Engine& e, SoundManager* sound, const std::string& name);
  // Gives the flashed key its colour back once its moment is over.
  void update(const engine::Engine& e);
  [[nodiscard]] int32_t count() const { return count_; }

 private:
  void settle();
  int32_t count_ = 0;
  engine::Ref<engine::GameObject> key_;  // shown red until until_ (game time)
  engine::Color color_;
  double until_ = 0;
};

enum class KeyboardPress { Unreachable, Pressed, NoSuchKey };

// Presses the key of `keys` named `c` when a tap there would reach it. NoSuchKey when the keys
// can be tapped but none has that name; Unreachable when the keys are hidden or covered.
[[nodiscard]] KeyboardPress pressShownKey(const engine::Engine& e, engine::GameObject* keys, char c);

}  // namespace game
