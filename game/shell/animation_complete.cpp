#include "game/shell/animation_complete.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/animator.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/shell/intro_handlers.h"
#include "game/shell/main_menu_handler.h"
#include "game/shell/ui_handler.h"
#include "game/ward/game_handler.h"

namespace game {

const engine::TypeInfo& animationComplete::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<animationComplete>("animationComplete")
                                           .method("patientLeg", &animationComplete::patientLeg)
                                           .method("receptionDoorOpen", &animationComplete::receptionDoorOpen)
                                           .method("tokenAnimEnd", &animationComplete::tokenAnimEnd)
                                           .method("complete", &animationComplete::complete)
                                           .build();
  return info;
}

void animationComplete::start() {
  // tokenAnimEnd depends on this reference, so it has a ward controller to use only after start
  // has run in a scene with a GameHandler.
  gh = GameHandler::_instance;
}

void animationComplete::tokenAnimEnd() {
  gh->tokenHand->setActive(true);
}

void animationComplete::complete() {
  startRoutine(levelWinLater());
}

engine::Routine animationComplete::levelWinLater() {
  co_await engine::wait(5);
  UiHandler::_instance->levelWin();
}

void animationComplete::patientLeg() {
  MainMenuHandler::_instance->PatientStraightLeg->setEnabled(true);
}

void animationComplete::receptionDoorOpen() {
  if (introEnding_) return;
  introEnding_ = true;
  loading::_instance->patient->setActive(false);
  startRoutine(closeDoorsAndLoadWard());
}

engine::Routine animationComplete::closeDoorsAndLoadWard() {
  co_await engine::wait(0.5);
  auto* intro = loading::_instance.require();
  for (auto* door : {intro->doorLeft.get(), intro->doorRight.get()}) {
    if (door == nullptr) {
      engine().log().error("MissingReference: loading.doorLeft/doorRight (scene " +
                           engine().activeScene().name + ")");
      continue;
    }
    if (auto* animator = door->getComponent<engine::Animator>()) {
      animator->SetBool("Close", true);
    } else {
      engine().log().error(door->path() + " has no Animator");
    }
  }
  if (auto* sound = PersistentSingleton<SoundManager>::Instance.get()) sound->playEffect("door");
  co_await engine::wait(2);
  engine().log().info("LOADING COMPLETE");
  // Seen to its end: later intros can be skipped.
  engine().settings().setInt(keys::IntroSeen, 1);
  engine().settings().save();
  if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
  engine().loadScene(4);
}

}  // namespace game
