#include "game/theatre/foot_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/ward/time_manager.h"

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
  engine::GameObject& screen = *footSurgery;
  auto* screenMenu = screen.getComponent<BaseMenu>();
  auto menus = Singleton<MenuManager>::Instance();
  if (screenMenu != nullptr && menus.get() != nullptr &&
      menus->GetMenuForState(screenMenu->state) == screenMenu && menus->navigationStack.empty()) {
    menus->PushMenu(screenMenu->state);
  }
  screen.setActive(true);
}

void FootHandler::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  engine::Text* slot = size_t(kTimerSlot) < tm.timeText.size() ? tm.timeText[kTimerSlot].get() : nullptr;
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[4] (scene " + engine().activeScene().name +
                         ")");
    return;
  }
  tm.StartTimeCourtine(footSurgeryTime, slot);
}

void FootHandler::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

void FootHandler::watchVideoMoreTime() {
  constexpr int32_t kMoreTimeCode = 9;
  PersistentSingleton<SoundManager>::Instance->watchVideoCounter = kMoreTimeCode;
  RewardedVideoManger::instance->RVshown = true;
}

}  // namespace game
