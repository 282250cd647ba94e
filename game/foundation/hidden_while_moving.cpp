#include "game/foundation/hidden_while_moving.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& HiddenWhileMoving::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<HiddenWhileMoving>("HiddenWhileMoving")
                                           .field("hidden", &HiddenWhileMoving::hidden)
                                           .build();
  return info;
}

bool HiddenWhileMoving::moving() {
  for (const engine::TweenPosition* t : tweens_.get(gameObject())) {
    if (t->enabled() && t->isPlaying()) return true;
  }
  return false;
}

void HiddenWhileMoving::lateUpdate() {
  engine::GameObject& h = *hidden;
  if (moving()) {
    // The owner may show it again while the tray is on its way: hidden once more.
    if (h.activeSelf()) {
      h.setActive(false);
      hiding_ = true;
    }
  } else {
    release();
  }
}

void HiddenWhileMoving::onDisable() {
  release();
}

void HiddenWhileMoving::release() {
  if (!hiding_) return;
  hiding_ = false;
  if (engine::GameObject* h = hidden.get()) h->setActive(true);
}

}  // namespace game
