#pragma once
// Animation events of the scenes' clips, turned into game steps.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class GameHandler;

class animationComplete : public engine::Behaviour {
 public:
  engine::Ref<GameHandler> gh{"animationComplete",
                              "gh"};  // the ward controller, taken when it first runs (none elsewhere)

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // The main menu's straight-leg picture appears.
  void patientLeg();
  // The end of the ambulance intro: the patient goes in, the doors close, the ward loads.
  // Once per intro (a skip may have run it before the clip's event).
  void receptionDoorOpen();
  [[nodiscard]] bool introEnding() const { return introEnding_; }
  // The ward's token machine has printed its token: the hand that takes it appears.
  void tokenAnimEnd();
  // The media presentation is over: the level-complete window 5 s later.
  void complete();

  void start() override;

 private:
  engine::Routine closeDoorsAndLoadWard();
  bool introEnding_ = false;
  engine::Routine levelWinLater();
};

}  // namespace game
