#include "game/theatre/hand_handler.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& HandHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<HandHandler>("HandHandler")
          .field("handSurgery", &HandHandler::handSurgery)
          .field("handSurgeryTime", &HandHandler::handSurgeryTime)
          .field("moreTimeRewardedVideoPanel", &HandHandler::moreTimeRewardedVideoPanel)
          .field("levelFailPanel", &HandHandler::levelFailPanel)
          .method("startTimer", &HandHandler::startTimer)
          .method("timesUp", &HandHandler::timesUp)
          .method("watchVideoMoreTime", &HandHandler::watchVideoMoreTime)
          .build();
  return info;
}

void HandHandler::awake() {
  _instance = this;
}

void HandHandler::start() {
  // The operating screen is the first screen of the scene's stack; the push shows it.
  showOperatingScreen(*handSurgery);
}

}  // namespace game
