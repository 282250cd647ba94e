#pragma once
// The ward controller: the scene objects that the reception, the emergency and the first-aid
// tools share, the hand-off from reception to emergency, and the tools' hand holders, guide
// holders and one-shot availability flags.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"

namespace game {

class GameHandler : public engine::Behaviour {
 public:
  using Obj = engine::Ref<engine::GameObject>;

  Obj waitingPatient;
  Obj tokenHand;
  Obj form;
  Obj customerInfo;
  Obj doctor;
  Obj tokenMachine;
  Obj nurseHand;
  Obj danger;
  Obj oxygenMask;
  Obj oxygen;
  Obj faceExpression;
  Obj faceExpression2;
  Obj faceExpression3;
  Obj faceExpression4;
  engine::SpriteName cube;
  engine::SpriteName smallCube;
  engine::SpriteName smallSandBag;
  std::vector<Obj> guideHolder;
  std::vector<Obj> handHolder;
  std::vector<Obj> statusBars;
  std::vector<Obj> statusBarsParents;
  Obj iceBag;
  engine::SpriteName sprayImg;
  Obj spray;
  Obj Xray;
  Obj redDot;
  Obj redDot2;
  Obj redDot3;
  Obj redDot4;
  Obj XrayMachine;
  engine::SpriteName skeleton;
  Obj reception;
  Obj emergency;
  bool pluckerCheck = true;
  bool scissorCleanerCheck = true;
  bool bandageCheck = true;
  bool sprayCheck = true;
  bool iceBagCheck = true;
  bool hotSandBagCheck = true;

  // Treatments finished in this ward run (cleared by clearWardRunCounters).
  static inline int32_t toolCounter = 0;
  static inline engine::Ref<GameHandler> _instance{"GameHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;

  // The waiting patient's two rotation tweens chain into a rocking loop.
  void waitingPatientTweenEnd();
  void waitingPatientTweenEnd2();
  // The end of the doctor's walk: reception is complete, the emergency follows 3 s later.
  void doctoreTweenEnd();
  void sprayNormalImg();
  void changeIceBagSprite();
  // Restarts the patient's face animation.
  void toolButtonClick();
  void guideHolderClick(int index);
  // Shows the tool's hand holder the first time only; always hides the other hands.
  void handHolderShow(int index);
  // Asks for the more-time reward (code 9).
  void watchVideoMoreTime();

 private:
  void turnOffOtherHands(int index);
  bool* toolFlag(int index);
  engine::Routine emergencyDelay();
};

}  // namespace game
