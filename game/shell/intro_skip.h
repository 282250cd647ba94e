#pragma once
// The ambulance intro's skip: once the intro has been watched to its end (stored key
// "IntroSeen"), the skip control is shown, and a tap on it jumps to the hospital front, where
// the intro's last event runs: the patient goes in, the doors close and the ward loads.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class animationComplete;

class IntroSkip : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> control;  // a full-screen tap area with its "tap to skip" label
  engine::Ref<animationComplete> timeline;  // runs the intro's last event

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  // The control's tap.
  void skip();
};

}  // namespace game
