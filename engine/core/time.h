#pragma once
// One clock per frame. Scaled values stand still while timeScale is 0.
#include <cstdint>

namespace engine {

struct Time {
  double deltaTime = 0;  // scaled frame time
  double unscaledDeltaTime = 0;
  double time = 0;               // game time since launch
  double unscaledTime = 0;       // real time since launch (frame clock)
  double fixedDeltaTime = 0.02;  // physics step, game time
  double timeScale = 1;
  int64_t frameCount = 0;
};

}  // namespace engine
