#include "game/treatments/bandage.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/treatments/first_aid.h"
#include "game/treatments/hands_holder.h"
#include "game/ward/game_handler.h"
#include "game/ward/ward_run.h"

namespace game {

const engine::TypeInfo& bandage::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<bandage>("bandage").build();
  return info;
}

void bandage::awake() {
  useWardRunStatics(engine());
}

void bandage::start() {
  tmp = {1, 1, 1, 1};
  gh = GameHandler::_instance.get();
}

void bandage::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (spot.tag != "Bandage") return;
  gameObject().setPosition({kAway.x, kAway.y, gameObject().position().z});
  other.setEnabled(false);
  SoundManager::effect("bandage");
  startRoutine(dragOff());
  if (auto* first = spot.child(0)) first->setActive(true);
  bandageCounter += 1;
  setStatusBar(*gh, 2, bandageCounter * 0.25f);
  HandsHolder::_instance->BandageCleanerHand();
  if (bandageCounter == 4) {
    if (auto* tween = getComponent<engine::TweenPosition>()) {
      tween->PlayForward();
    } else {
      engine().log().error("bandage: " + gameObject().path() + " has no TweenPosition");
    }
    toolCompletion(*gh);
  }
}

engine::Routine bandage::dragOff() {
  // Only alpha changes, so the image comes back in the white set by start().
  tmp.a = 0;
  if (auto* image = getComponent<engine::Image>()) image->color = tmp;
  if (auto* collider = getComponent<engine::Collider2D>()) collider->setEnabled(false);
  engine().log().info("OFF");
  co_await engine::wait(1.5);
  tmp.a = 1;
  if (auto* collider = getComponent<engine::Collider2D>()) collider->setEnabled(true);
  if (auto* image = getComponent<engine::Image>()) image->color = tmp;
}

}  // namespace game
