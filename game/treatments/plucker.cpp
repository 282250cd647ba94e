#include "game/treatments/plucker.h"

#include "engine/contacts/collider.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/treatments/first_aid.h"
#include "game/treatments/hands_holder.h"
#include "game/ward/game_handler.h"
#include "game/ward/ward_run.h"

namespace game {

const engine::TypeInfo& plucker::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<plucker>("plucker")
                                           .field("pluckerWithThron", &plucker::pluckerWithThron)
                                           .field("pluckerNormal", &plucker::pluckerNormal)
                                           .field("throns", &plucker::throns)
                                           .field("trayCollector", &plucker::trayCollector)
                                           .field("trayHint", &plucker::trayHint)
                                           .build();
  return info;
}

void plucker::awake() {
  useWardRunStatics(engine());
}

void plucker::start() {
  gh = GameHandler::_instance.get();
}

void plucker::onTriggerEnter2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "Thron") {
    pickThorn(other.gameObject());
  } else if (tag == "TrayCollector") {
    dropInTray();
  }
}

void plucker::pickThorn(engine::GameObject& thorn) {
  faceRestart(*gh, false);
  if (auto* image = imageOf(gameObject(), "plucker")) image->sprite = pluckerWithThron;
  thorn.setActive(false);
  for (auto& t : throns) {
    if (auto* o = t.get()) {
      if (auto* c = o->getComponent<engine::Collider2D>()) c->setEnabled(false);
    }
  }
  carrying_ = true;
  SoundManager::effect("pop");
  if (auto* hint = trayHint.get()) hint->setActive(true);
  if (auto* first = trayCollector->child(0)) first->setActive(false);
  if (auto* tween = trayCollector->getComponent<engine::TweenPosition>()) tween->PlayForward();
  SoundManager::effect("whoosh");  // the tray slides in
}

void plucker::dropInTray() {
  // An empty plucker at the tray delivers nothing.
  if (!carrying_) return;
  carrying_ = false;
  if (auto* hint = trayHint.get()) hint->setActive(false);
  if (auto* first = trayCollector->child(0)) first->setActive(true);
  if (auto* image = imageOf(gameObject(), "plucker")) image->sprite = pluckerNormal;
  if (auto* tween = trayCollector->getComponent<engine::TweenPosition>()) tween->PlayReverse();
  SoundManager::effect("drop");
  thronCalculator += 1;
  setStatusBar(*gh, 0, thronCalculator / 5);
  HandsHolder::_instance->PluckerHand();
  if (thronCalculator == 5) {
    replayPositionTween(gameObject(), "plucker");
    toolCompletion(*gh);
  }
}

}  // namespace game
