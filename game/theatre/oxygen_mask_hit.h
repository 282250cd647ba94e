#pragma once
// OxygenMaskHit: the contact detector on the patient's target "noseHit" of the operating screen.
// Every contact logs "noseHit collide with TOOL"; a known tool name is taken out of the player's
// hand and sent along its first movement (the syringe then pushes its plunger and returns).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class OxygenMaskHit : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tempObj{"OxygenMaskHit", "tempObj"};
  engine::Ref<engine::GameObject> pointedHand{"OxygenMaskHit", "pointedHand"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;

  // 1.5 s after the syringe's contact: the plunger moves.
  void InjectionAnimation();
  // 1 s later: the syringe goes back to the tray from where it is.
  void InjectionReturn();
};

}  // namespace game
