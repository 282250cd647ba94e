#include "game/theatre/nose_handler.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& NoseHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<NoseHandler>("NoseHandler")
          .field("noseSurgery", &NoseHandler::noseSurgery)
          .field("noseSurgeryTime", &NoseHandler::noseSurgeryTime)
          .field("moreTimeRewardedVideoPanel", &NoseHandler::moreTimeRewardedVideoPanel)
          .field("levelFailPanel", &NoseHandler::levelFailPanel)
          .method("startTimer", &NoseHandler::startTimer)
          .method("timesUp", &NoseHandler::timesUp)
          .method("watchVideoMoreTime", &NoseHandler::watchVideoMoreTime)
          .build();
  return info;
}

void NoseHandler::awake() {
  _instance = this;
}

void NoseHandler::start() {
  // The operating screen is the first screen of the scene's stack; the push shows it.
  showOperatingScreen(*noseSurgery);
}

}  // namespace game
