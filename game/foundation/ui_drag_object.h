#pragma once
// UIDragObject: moves its object under the finger for as long as a drag that began on its 2D
// collider goes on (wherever the finger is), keeping the object's depth; optionally clamped to
// bounds in the parent's space.
// Does nothing while the HUD has paused the game or while its collider is disabled.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/core/event_list.h"

namespace game {

class UIDragObject : public engine::Behaviour {
 public:
  enum class ClampType : int32_t { X = 0, Y = 1, XY = 2 };

  engine::EventList SetActiveFalse;  // raised on every drag step
  bool UseOffset = false;
  engine::Vec2 offset;
  bool isClamped = false;
  ClampType clampType = ClampType::X;
  float Min_X = 0, Max_X = 0, Min_Y = 0, Max_Y = 0;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onDrag(engine::Vec2 screenPos) override;
  void update() override;

 private:
  engine::ComponentCache<engine::Collider2D> collider_;
};

}  // namespace game
