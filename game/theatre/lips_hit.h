#pragma once
// LipsHit: the contact detector on the lips screen's targets: the face ("character") for the
// marker, the four injection points for the syringe, the sweat drop for the towel. A known pair
// takes the tool over and sends it along its own position tween; each injection point and the
// sweat drop then switch their own collider off, so each reacts once.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class LipsHit : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lipsPointer;
  engine::Ref<engine::GameObject> headPointer;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
