#include "game/foundation/button_trigger.h"

#include "engine/core/type_builder.h"
#include "engine/motion/animator.h"

namespace game {

const engine::TypeInfo& ButtonTrigger::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ButtonTrigger>("ButtonTrigger")
                                           .method("SetTrigger", &ButtonTrigger::SetTrigger)
                                           .build();
  return info;
}

void ButtonTrigger::start() {
  anim = getComponent<engine::Animator>();
}

void ButtonTrigger::onPointerDown(engine::Vec2) {
  SetTrigger("press");
}

void ButtonTrigger::onPointerExit(engine::Vec2) {
  SetTrigger("release");
}

void ButtonTrigger::SetTrigger(const std::string& trigger) {
  // Any name other than "press" clears the bool, so "release" and custom triggers from an event
  // list both end the pressed state.
  anim->SetBool("pressed", trigger == "press");
  anim->SetTrigger(trigger);
}

}  // namespace game
