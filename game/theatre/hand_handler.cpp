#include "game/theatre/hand_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/ward/time_manager.h"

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
  engine::GameObject& screen = *handSurgery;
  auto* screenMenu = screen.getComponent<BaseMenu>();
  auto menus = Singleton<MenuManager>::Instance();
  if (screenMenu != nullptr && menus.get() != nullptr &&
      menus->GetMenuForState(screenMenu->state) == screenMenu && menus->navigationStack.empty()) {
    menus->PushMenu(screenMenu->state);
  }
  screen.setActive(true);
}

void HandHandler::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  engine::Text* slot = size_t(kTimerSlot) < tm.timeText.size() ? tm.timeText[kTimerSlot].get() : nullptr;
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[" + std::to_string(kTimerSlot) +
                         "] (scene " + engine().activeScene().name + ")");
    return;
  }
  tm.StartTimeCourtine(handSurgeryTime, slot);
}

void HandHandler::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

void HandHandler::watchVideoMoreTime() {
  constexpr int32_t kMoreTimeCode = 9;
  PersistentSingleton<SoundManager>::Instance->watchVideoCounter = kMoreTimeCode;
  RewardedVideoManger::instance->RVshown = true;
}

}  // namespace game
