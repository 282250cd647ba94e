/*
 * Publishes the handler as _instance on awake and activates the operating screen directly on
 * start, with no menu push. The countdown methods come from SurgeryCountdown and are registered
 * here under HeadHandler, next to the fields they work with.
 */
#include "game/theatre/head_handler.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& HeadHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<HeadHandler>("HeadHandler")
          .field("headSurgery", &HeadHandler::headSurgery)
          .field("headSurgeryTime", &HeadHandler::headSurgeryTime)
          .field("moreTimeRewardedVideoPanel", &HeadHandler::moreTimeRewardedVideoPanel)
          .field("levelFailPanel", &HeadHandler::levelFailPanel)
          .method("startTimer", &HeadHandler::startTimer)
          .method("timesUp", &HeadHandler::timesUp)
          .method("watchVideoMoreTime", &HeadHandler::watchVideoMoreTime)
          .build();
  return info;
}

void HeadHandler::awake() {
  _instance = this;
}

void HeadHandler::start() {
  headSurgery->setActive(true);
}

}  // namespace game
