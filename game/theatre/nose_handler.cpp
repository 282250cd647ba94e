#include "game/theatre/nose_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/ward/time_manager.h"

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
  engine::GameObject& screen = *noseSurgery;
  auto* screenMenu = screen.getComponent<BaseMenu>();
  auto menus = Singleton<MenuManager>::Instance();
  if (screenMenu != nullptr && menus.get() != nullptr &&
      menus->GetMenuForState(screenMenu->state) == screenMenu && menus->navigationStack.empty()) {
    menus->PushMenu(screenMenu->state);
  }
  screen.setActive(true);
}

void NoseHandler::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  engine::Text* slot = size_t(kTimerSlot) < tm.timeText.size() ? tm.timeText[kTimerSlot].get() : nullptr;
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[2] (scene " + engine().activeScene().name +
                         ")");
    return;
  }
  tm.StartTimeCourtine(noseSurgeryTime, slot);
}

void NoseHandler::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

void NoseHandler::watchVideoMoreTime() {
  constexpr int32_t kMoreTimeCode = 9;
  PersistentSingleton<SoundManager>::Instance->watchVideoCounter = kMoreTimeCode;
  RewardedVideoManger::instance->RVshown = true;
}

}  // namespace game
