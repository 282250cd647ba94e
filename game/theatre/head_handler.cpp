#include "game/theatre/head_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/ward/time_manager.h"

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

void HeadHandler::startTimer() {
  TimeManager& timer = *TimeManager::_instance;
  engine::Text* text = nullptr;
  if (size_t(kTimerSlot) < timer.timeText.size()) text = timer.timeText[kTimerSlot].get();
  if (text == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[" + std::to_string(kTimerSlot) +
                         "] (scene " + engine().activeScene().name + ")");
    return;
  }
  timer.StartTimeCourtine(headSurgeryTime, text);
}

void HeadHandler::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

void HeadHandler::watchVideoMoreTime() {
  constexpr int32_t kMoreTimeCode = 9;
  PersistentSingleton<SoundManager>::Instance->watchVideoCounter = kMoreTimeCode;
  RewardedVideoManger::instance->RVshown = true;
}

}  // namespace game
