#include "game/shell/intro_skip.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/stored_keys.h"
#include "game/shell/animation_complete.h"
#include "game/shell/intro_handlers.h"

namespace game {

const engine::TypeInfo& IntroSkip::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<IntroSkip>("IntroSkip")
                                           .field("control", &IntroSkip::control)
                                           .field("timeline", &IntroSkip::timeline)
                                           .method("skip", &IntroSkip::skip)
                                           .build();
  return info;
}

void IntroSkip::start() {
  control->setActive(engine().settings().getInt(keys::IntroSeen) == 1);
}

void IntroSkip::skip() {
  control->setActive(false);
  animationComplete& last = *timeline;
  if (last.introEnding()) return;
  engine().log().info("INTRO SKIPPED");
  // The street and the turn end at once: the ambulance stands at the hospital front.
  if (loading* intro = loading::_instance.get()) {
    for (auto* shown : {intro->bg.get(), intro->bg2.get(), intro->ambulance2.get()}) {
      if (shown != nullptr) shown->setActive(false);
    }
    if (intro->ambulance2.get() != nullptr && intro->bg3.get() != nullptr &&
        intro->ambulance3.get() != nullptr) {
      intro->ambulance2TweenEnd();
      for (auto* t : intro->ambulance3->getComponents<engine::TweenPosition>()) {
        t->sample(1);
        t->setEnabled(false);
      }
      intro->ambulance3TweenEnd();
    }
  } else {
    engine().log().error("IntroSkip: the scene has no loading handler");
  }
  last.receptionDoorOpen();
}

}  // namespace game
