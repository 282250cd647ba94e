#include "game/theatre/surgery_countdown.h"

#include <string>

#include "engine/core/engine.h"
#include "game/foundation/menu_manager.h"
#include "game/rewards/reward_codes.h"
#include "game/ward/time_manager.h"

namespace game {

void SurgeryCountdown::showOperatingScreen(engine::GameObject& screen) {
  auto* screenMenu = screen.getComponent<BaseMenu>();
  auto menus = Singleton<MenuManager>::Instance();
  // The menu is pushed only if the manager knows this very component under its state; the screen
  // is activated in either case.
  if (screenMenu != nullptr && menus.get() != nullptr &&
      menus->GetMenuForState(screenMenu->state) == screenMenu && menus->navigationStack.empty()) {
    menus->PushMenu(screenMenu->state);
  }
  screen.setActive(true);
}

void SurgeryCountdown::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  // The cast to size_t makes a negative slot huge, so it fails the range check too.
  engine::Text* slot = size_t(timerSlot_) < tm.timeText.size() ? tm.timeText[timerSlot_].get() : nullptr;
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[" + std::to_string(timerSlot_) +
                         "] (scene " + engine().activeScene().name + ")");
    return;
  }
  tm.StartTimeCourtine(seconds(), slot);
}

void SurgeryCountdown::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

void SurgeryCountdown::watchVideoMoreTime() {
  askForVideo(reward::MoreTime);
}

void SurgeryCountdown::grantMoreTime(int32_t moreSeconds) {
  // seconds() is a reference to the handler's field, so this must precede startTimer(), which
  // reads it.
  seconds() = moreSeconds;
  startTimer();
  moreTimeRewardedVideoPanel->setActive(false);
}

}  // namespace game
