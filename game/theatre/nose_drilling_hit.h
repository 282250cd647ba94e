#pragma once
// NoseDrillingHit: the contact detector on the zoom's bone, "clipper". Every contact logs
// "clipper collide with TOOL"; the bone cutter, glue gun and bone platter are taken out of the
// player's hand and sent along their first movement. BackToNoseSurgery hands back to the
// operating screen: the zoom flag set, the zoom popped.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class NoseDrillingHit : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pointerHand{"NoseDrillingHit", "pointerHand"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void BackToNoseSurgery();
};

}  // namespace game
