// The operating screen's menus: the back key and the on-screen back button (the quit pop-up), the
// report with the rate pop-up, and the two watch-video buttons.
#include "engine/core/engine.h"
#include "game/foundation/back_key.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/watch_video_button_holder.h"
#include "game/shell/ui_handler.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "game/theatre/surgery_back_key.h"

namespace game {

namespace {

bool rewardedVideoReady() {
  auto* ads = AdsManagerWrapper::Instance.get();
  return ads != nullptr && ads->IsRewardedVideoAvailable();
}

// The offer's button and panel when a video is ready, else the no-video panel.
void offerVideo(engine::GameObject& button, engine::GameObject& panel, engine::GameObject& noVideo) {
  if (rewardedVideoReady()) {
    button.setActive(true);
    panel.setActive(true);
  } else {
    button.setActive(false);
    noVideo.setActive(true);
  }
}

}  // namespace

void NoseSurgery::watchBackKey() {
  surgeryBackKey(engine(), *this);
}

void NoseSurgery::LevelBack() {
  Game_Manager& gm = *Game_Manager::Instance;
  if (!gm.isBack) return;
  gm.isBack = false;
  OnBackBtnPress();
}

void NoseSurgery::OnBackBtnPress() {
  engine::Engine& e = engine();
  e.log().info("Why am called ??? ->  " + gameObject().name);
  MenuManager* menus = Singleton<MenuManager>::Instance().get();
  if (!report->activeInHierarchy() &&
      (menus == nullptr || menus->GetMenuForState(GameState::QuitPopUp) == nullptr)) {
    // Without a quit pop-up the game goes on and the key stays armed.
    e.log().error("NoseSurgery: scene " + e.activeScene().name + " has no QuitPopUp screen");
    Game_Manager::Instance->isBack = true;
    return;
  }
  e.setTimeScale(0);
  if (!report->activeInHierarchy()) menus->PushMenu(GameState::QuitPopUp);
}

void NoseSurgery::BackToLevelSelection() {
  cancelInvoke("BackToLevelSelection");
  engine::Engine& e = engine();
  report->setActive(true);
  Game_Manager& gm = *Game_Manager::Instance;
  ++gm.globalCounter;
  if (e.settings().getInt(keys::RateUs) == 0 && gm.globalCounter == 2) {
    MenuManager* menus = Singleton<MenuManager>::Instance().get();
    if (BaseMenu* rate = menus != nullptr ? menus->GetMenuForState(GameState::RateUs) : nullptr) {
      menus->PushMenu(GameState::RateUs);
      // Over the report, which dims the screen already: one dimming, not two.
      if (engine::GameObject* veil = rate->gameObject().find("Veil")) veil->setActive(false);
    } else {
      e.log().error("NoseSurgery: scene " + e.activeScene().name + " has no RateUs screen");
    }
  }
  backButton->setActive(false);
}

void NoseSurgery::boosterWatchVideoButton() {
  watchVideoButtonHolder& holder = *watchVideoButtonHolder::_instance;
  offerVideo(*holder.watchVideoBoosterButton, *holder.watchVideoBoosterPanel, *holder.noRewardedPanel);
}

void NoseSurgery::upgradeWatchVideoButton() {
  watchVideoButtonHolder& holder = *watchVideoButtonHolder::_instance;
  offerVideo(*holder.watchVideoUpgradeButton, *holder.watchVideoUpgradePanel, *holder.noRewardedPanel);
}

// The bone zoom answers the back key as the operating screen under it: the quit pop-up over the
// zoom (popping the zoom itself would leave the operation without its hand-back).
void NoseSurgeryZoom::update() {
  NoseSurgery* screen = NoseSurgery::_instance.get();
  if (screen == nullptr) {
    BaseMenu::update();
    return;
  }
  surgeryBackKey(engine(), *screen);
}

}  // namespace game
