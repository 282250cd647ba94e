#include "game/ward/game_handler.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/reward_codes.h"
#include "game/ward/emergency.h"
#include "game/ward/reception_handler.h"
#include "game/ward/time_manager.h"
#include "game/ward/ward_run.h"

namespace game {

// The type information is built on the first call and the same object is returned afterwards. The
// static members toolCounter and _instance are not registered.
const engine::TypeInfo& GameHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<GameHandler>("GameHandler")
          .field("waitingPatient", &GameHandler::waitingPatient)
          .field("tokenHand", &GameHandler::tokenHand)
          .field("form", &GameHandler::form)
          .field("customerInfo", &GameHandler::customerInfo)
          .field("doctor", &GameHandler::doctor)
          .field("tokenMachine", &GameHandler::tokenMachine)
          .field("nurseHand", &GameHandler::nurseHand)
          .field("danger", &GameHandler::danger)
          .field("oxygenMask", &GameHandler::oxygenMask)
          .field("oxygen", &GameHandler::oxygen)
          .field("faceExpression", &GameHandler::faceExpression)
          .field("faceExpression2", &GameHandler::faceExpression2)
          .field("faceExpression3", &GameHandler::faceExpression3)
          .field("faceExpression4", &GameHandler::faceExpression4)
          .field("cube", &GameHandler::cube)
          .field("smallCube", &GameHandler::smallCube)
          .field("smallSandBag", &GameHandler::smallSandBag)
          .field("guideHolder", &GameHandler::guideHolder)
          .field("handHolder", &GameHandler::handHolder)
          .field("statusBars", &GameHandler::statusBars)
          .field("statusBarsParents", &GameHandler::statusBarsParents)
          .field("iceBag", &GameHandler::iceBag)
          .field("sprayImg", &GameHandler::sprayImg)
          .field("spray", &GameHandler::spray)
          .field("Xray", &GameHandler::Xray)
          .field("redDot", &GameHandler::redDot)
          .field("redDot2", &GameHandler::redDot2)
          .field("redDot3", &GameHandler::redDot3)
          .field("redDot4", &GameHandler::redDot4)
          .field("XrayMachine", &GameHandler::XrayMachine)
          .field("skeleton", &GameHandler::skeleton)
          .field("reception", &GameHandler::reception)
          .field("emergency", &GameHandler::emergency)
          .field("pluckerCheck", &GameHandler::pluckerCheck)
          .field("scissorCleanerCheck", &GameHandler::scissorCleanerCheck)
          .field("bandageCheck", &GameHandler::bandageCheck)
          .field("sprayCheck", &GameHandler::sprayCheck)
          .field("iceBagCheck", &GameHandler::iceBagCheck)
          .field("hotSandBagCheck", &GameHandler::hotSandBagCheck)
          .method("waitingPatientTweenEnd", &GameHandler::waitingPatientTweenEnd)
          .method("waitingPatientTweenEnd2", &GameHandler::waitingPatientTweenEnd2)
          .method("doctoreTweenEnd", &GameHandler::doctoreTweenEnd)
          .method("sprayNormalImg", &GameHandler::sprayNormalImg)
          .method("changeIceBagSprite", &GameHandler::changeIceBagSprite)
          .method("toolButtonClick", &GameHandler::toolButtonClick)
          .method("guideHolderClick", &GameHandler::guideHolderClick)
          .method("handHolderShow", &GameHandler::handHolderShow)
          .method("watchVideoMoreTime", &GameHandler::watchVideoMoreTime)
          .build();
  return info;
}

void GameHandler::awake() {
  _instance = this;
  useWardRunStatics(engine());
  engine().log().info("------------------" + engine::formatFloat(engine().time().timeScale));
}

namespace {

// The tween is rewound before it plays, because it has already reached its end when the loop comes
// round to it again. A missing tween is logged and the rocking stops there, since no further end
// event follows.
void restartRotation(engine::GameObject& patient, int index) {
  auto* tween = engine::tweenAt<engine::TweenRotation>(patient, index);
  if (tween == nullptr) {
    patient.engine().log().error("GameHandler.waitingPatient has no rotation tween " + std::to_string(index));
    return;
  }
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace

void GameHandler::waitingPatientTweenEnd() {
  restartRotation(*waitingPatient, 1);
}
void GameHandler::waitingPatientTweenEnd2() {
  restartRotation(*waitingPatient, 0);
}

void GameHandler::doctoreTweenEnd() {
  engine().log().info("RECEPTION COMPLETE");
  SoundManager::effect("done");
  TimeManager::stopStage();
  startRoutine(emergencyDelay());
}

engine::Routine GameHandler::emergencyDelay() {
  co_await engine::wait(3);
  if (TimeManager::stageFailed()) co_return;  // the reception failed meanwhile: no emergency
  emergency->setActive(true);
  Emergency::_instance->startTimer();
  ReceptionHandler::_instance->timer->setActive(false);
  reception->setActive(false);
}

// The spray object must carry an Image, as the result of the lookup is used without a check; the
// same holds for the ice bag below.
void GameHandler::sprayNormalImg() {
  spray->getComponent<engine::Image>()->sprite = sprayImg;
}
void GameHandler::changeIceBagSprite() {
  iceBag->getComponent<engine::Image>()->sprite = cube;
}

// The face is hidden while its animation is rewound and enabled, then shown again, so it reappears
// on the first frame. Without a FrameAnimation the error is logged and the face still comes back.
void GameHandler::toolButtonClick() {
  engine::GameObject& face = *faceExpression;
  face.setActive(false);
  if (auto* anim = face.getComponent<engine::FrameAnimation>()) {
    anim->ResetToFirstFrame();
    anim->setEnabled(true);
  } else {
    engine().log().error("GameHandler.faceExpression has no FrameAnimation");
  }
  face.setActive(true);
}

// An index outside the list shows nothing but still hides every guide, so -1 clears them all. The
// tween is optional: a holder without one simply appears.
void GameHandler::guideHolderClick(int index) {
  if (index >= 0 && index < int(guideHolder.size())) {
    engine::GameObject& holder = *guideHolder[size_t(index)];
    holder.setActive(true);
    if (auto* tween = holder.getComponent<engine::TweenPosition>()) tween->PlayForward();
  }
  for (size_t i = 0; i < guideHolder.size(); ++i) {
    if (int(i) != index) guideHolder[i]->setActive(false);
  }
}

// Returns the address of the flag so that handHolderShow can both test and clear it. Indexes
// outside 0 to 5 have no flag and give nullptr.
bool* GameHandler::toolFlag(int index) {
  switch (index) {
    case 0:
      return &pluckerCheck;
    case 1:
      return &scissorCleanerCheck;
    case 2:
      return &bandageCheck;
    case 3:
      return &sprayCheck;
    case 4:
      return &iceBagCheck;
    case 5:
      return &hotSandBagCheck;
    default:
      return nullptr;
  }
}

// The other hands are hidden before the flag is tested, so that happens on repeat calls too. With
// index 2, the first call shows hand 2 and clears bandageCheck; the second stops at the flag and
// leaves hand 2 as it is. Negative indexes end at the null flag, which is why only the upper bound
// is checked below. If the list is too short, the flag is still used up.
void GameHandler::handHolderShow(int index) {
  turnOffOtherHands(index);
  bool* flag = toolFlag(index);
  if (flag == nullptr || !*flag) return;
  if (index < int(handHolder.size())) handHolder[size_t(index)]->setActive(true);
  *flag = false;
}

void GameHandler::turnOffOtherHands(int index) {
  for (size_t i = 0; i < handHolder.size(); ++i) {
    if (int(i) != index) handHolder[i]->setActive(false);
  }
}

void GameHandler::watchVideoMoreTime() {
  askForVideo(reward::MoreTime);
}

}  // namespace game
