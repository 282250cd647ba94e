#pragma once
// Pins a lock icon to the world position it had when it was created, so it stays put while
// its parent (a tool tray) moves.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class LockUIItem : public engine::Behaviour {
 public:
  engine::Vec3 position;
  engine::Ref<engine::GameObject> rect{"LockUIItem", "rect"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  // After the frame's tweens and steps have moved the parent.
  void lateUpdate() override;
};

}  // namespace game
