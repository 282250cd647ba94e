#include "game/ward/ambulance_collider.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/shell/intro_handlers.h"

namespace game {

const engine::TypeInfo& AmbulanceCollider::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<AmbulanceCollider>("AmbulanceCollider").build();
  return info;
}

void AmbulanceCollider::start() {
  ld = loading::_instance;
}

void AmbulanceCollider::onTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().tag != "TurnCollider") return;
  if (auto* tween = ld->ambulance2->getComponent<engine::TweenPosition>()) {
    tween->PlayForward();
  } else {
    engine().log().error("AmbulanceCollider: loading.ambulance2 has no TweenPosition");
  }
  // Handled apart from the first tween: if ambulance2 lacks one, that is logged and bg2 is still
  // stopped.
  if (auto* tween = ld->bg2->getComponent<engine::TweenPosition>()) {
    tween->setEnabled(false);
  } else {
    engine().log().error("AmbulanceCollider: loading.bg2 has no TweenPosition");
  }
}

}  // namespace game
