#include "game/theatre/hub_back_key.h"

#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"

namespace game {

void operatingScreenBack(BaseMenu& screen) {
  Game_Manager& gm = *Game_Manager::Instance;
  if (!gm.isBack) return;
  MenuManager& menus = *Singleton<MenuManager>::Instance();
  if (menus.GetMenuForState(GameState::QuitPopUp) != nullptr) {
    gm.isBack = false;
    screen.engine().setTimeScale(0);
    menus.PushMenu(GameState::QuitPopUp);
    return;
  }
  // Without a quit pop-up the key goes one screen back rather than dead.
  screen.engine().log().warning(screen.typeInfo().name + ": scene " + screen.engine().activeScene().name +
                                " has no QuitPopUp screen; the back key goes one screen back");
  if (menus.navigationStack.size() > 1) menus.PopMenu();
}

}  // namespace game
