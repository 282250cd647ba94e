#include "game/ward/emergency.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/ward/time_manager.h"

namespace game {

const engine::TypeInfo& Emergency::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Emergency>("Emergency")
                                           .field("emergencyActivityTime", &Emergency::emergencyActivityTime)
                                           .field("moreTimeRewardedVideoPanel", &Emergency::moreTimeRewardedVideoPanel)
                                           .field("levelFailPanel", &Emergency::levelFailPanel)
                                           .field("boosterButton", &Emergency::boosterButton)
                                           .method("startTimer", &Emergency::startTimer)
                                           .method("timesUp", &Emergency::timesUp)
                                           .build();
  return info;
}

void Emergency::awake() { _instance = this; }

void Emergency::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  engine::Text* slot = tm.timeText.empty() ? nullptr : tm.timeText[0].get();
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[0] (scene " + engine().activeScene().name + ")");
    return;
  }
  tm.StartTimeCourtine(emergencyActivityTime, slot);
}

void Emergency::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

}  // namespace game
