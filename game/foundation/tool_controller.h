#pragma once
// ToolController: the spring that pulls a released tool back to its rest position, 8 % of the
// remaining distance each frame (per frame, not per second).
#include "engine/core/behaviour.h"

namespace game {

class ToolController : public engine::Behaviour {
 public:
  static constexpr float kSpringPerFrame = 0.08f;

  engine::Vec3 startPos;  // rest position, parent's space
  bool BounceBack = false;
  bool Delayed_Position = false;
  float Delay_Timer = 0;  // seconds

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void update() override;

  // Takes the current local position as the rest position and starts the spring.
  void SetStartPosition();
};

}  // namespace game
