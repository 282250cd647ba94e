#include "game/ward/oxygen_mask.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"
#include "game/treatments/list_entry.h"
#include "game/ward/game_handler.h"
#include "game/ward/time_manager.h"

namespace game {

const engine::TypeInfo& OxygenMask::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<OxygenMask>("OxygenMask")
                                           .field("operationTheatre", &OxygenMask::operationTheatre)
                                           .field("otBgExtra", &OxygenMask::otBgExtra)
                                           .build();
  return info;
}

void OxygenMask::awake() {
  _instance = this;
}

void OxygenMask::onTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag != "OxygenMaskCollider") return;
  if (auto* drag = getComponent<UIDragObject>()) drag->setEnabled(false);
  if (auto* box = getComponent<engine::Collider2D>()) box->setEnabled(false);
  // The mask stays where it was dropped: no spring pulls it away while it fits.
  if (auto* spring = getComponent<ToolController>()) spring->setEnabled(false);
  if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(true);
  GameHandler& gh = *GameHandler::_instance;
  gh.oxygen->setActive(true);
  SoundManager::effect("oxygen");
  gh.danger->setActive(false);
  listEntry(gh.handHolder, 6, "GameHandler", "handHolder").setActive(false);
  startRoutine(oxygen());
}

engine::Routine OxygenMask::oxygen() {
  co_await engine::wait(5);
  if (auto* animator = getComponent<engine::Animator>()) animator->setEnabled(false);
  if (auto* tween = getComponent<engine::TweenPosition>()) {
    // Back from wherever the mask was dropped to the tween's start.
    tween->setEnabled(true);
    tween->SetEndToCurrentValue();
    tween->PlayReverse();
    tween->ResetToBeginning();
  }
  GameHandler& gh = *GameHandler::_instance;
  gh.oxygen->setActive(false);
  co_await engine::wait(3);
  if (TimeManager::stageFailed()) co_return;
  GameHandler::_instance->XrayMachine->setActive(true);
  engine().log().info("EMERGENCY COMPLETE");
  SoundManager::effect("done");
  TimeManager::stopStage();
}

}  // namespace game
