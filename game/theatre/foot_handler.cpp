#include "game/theatre/foot_handler.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& FootHandler::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<FootHandler>("FootHandler")
          .field("footSurgery", &FootHandler::footSurgery)
          .field("footSurgeryTime", &FootHandler::footSurgeryTime)
          .field("moreTimeRewardedVideoPanel", &FootHandler::moreTimeRewardedVideoPanel)
          .field("levelFailPanel", &FootHandler::levelFailPanel)
          .method("startTimer", &FootHandler::startTimer)
          .method("timesUp", &FootHandler::timesUp)
          .method("watchVideoMoreTime", &FootHandler::watchVideoMoreTime)
          .build();
  return info;
}

void FootHandler::awake() {
  _instance = this;
}

void FootHandler::start() {
  // The operating screen is the first screen of the scene's stack; the push shows it.
  showOperatingScreen(*footSurgery);
}

}  // namespace game
