#pragma once
// HairSamplingHit: the contact detector on the hair-sampling screen's targets: the machine's
// intake ("level") for the five samples "1" to "5", the donor strip on the head ("somthing") for
// the cutter. A known pair takes the tool over and restarts its first movement; the donor strip
// switches its own collider off, so it reacts once.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HairSamplingHit : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> pointerToPlate;
  engine::Ref<engine::GameObject> pointerToMachine;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
