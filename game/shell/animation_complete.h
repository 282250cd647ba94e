#pragma once
// Animation events of the scenes' clips, turned into game steps.
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace game {

class animationComplete : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // The main menu's straight-leg picture appears.
  void patientLeg();
  // The end of the ambulance intro: the patient goes in, the doors close, the ward loads.
  void receptionDoorOpen();

 private:
  engine::Routine closeDoorsAndLoadWard();
};

}  // namespace game
