#include "game/theatre/surgery_back_key.h"

#include "engine/core/engine.h"
#include "game/foundation/back_key.h"
#include "game/foundation/game_manager.h"
#include "game/shell/ui_handler.h"

namespace game {

namespace {

bool shown(const engine::Ref<engine::GameObject>& o) {
  return o.get() != nullptr && o->activeInHierarchy();
}

// The level HUD's pause panel or a level-end window is open: its own buttons answer.
bool hudWindowOpen() {
  const UiHandler* hud = UiHandler::_instance.get();
  return UiHandler::isPaused || (hud != nullptr && (shown(hud->levelFailPanel) || shown(hud->levelWinPanel)));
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

}  // namespace

void surgeryBackKey(engine::Engine& e, BaseMenu& screen) {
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

}  // namespace game
