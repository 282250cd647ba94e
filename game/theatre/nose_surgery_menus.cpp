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

bool shown(const engine::Ref<engine::GameObject>& o) {
  return o.get() != nullptr && o->activeInHierarchy();
}

// The level HUD's pause panel or a level-end window is open: its own buttons answer.
bool hudWindowOpen() {
  const UiHandler* hud = UiHandler::_instance.get();
  return UiHandler::isPaused ||
         (hud != nullptr && (shown(hud->levelFailPanel) || shown(hud->levelWinPanel)));
}

// An offer of the scene's pop-up table is open (the more-time, upgrade, booster or no-video panel).
bool offerOpen() {
  const UiHandler* hud = UiHandler::_instance.get();
  if (hud == nullptr) return false;
  const BackKey* table = hud->popUps.get();
  if (table == nullptr) return false;
  for (const auto& panel : table->panels) {
    if (shown(panel)) return true;
  }
  return false;
}

// The back key of a surgery screen: once per press while armed; the quit pop-up re-arms it.
// Over the HUD's windows or an offer, the HUD answers (resume, home, or the offer's own close).
void backKeyOnce(engine::Engine& e, BaseMenu& screen) {
  if (!e.backKeyDown()) return;
  if (hudWindowOpen() || offerOpen()) {
    if (UiHandler* hud = UiHandler::_instance.get()) hud->onBackKey();
    return;
  }
  Game_Manager* gm = Game_Manager::Instance.get();
  if (gm == nullptr || !gm->isBack) return;
  gm->isBack = false;
  screen.OnBackBtnPress();
}

}  // namespace

void NoseSurgery::watchBackKey() {
  backKeyOnce(engine(), *this);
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
    if (menus != nullptr && menus->GetMenuForState(GameState::RateUs) != nullptr) {
      menus->PushMenu(GameState::RateUs);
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
  backKeyOnce(engine(), *screen);
}

}  // namespace game
