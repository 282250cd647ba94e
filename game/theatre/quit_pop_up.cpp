/*
 * Handles the two answers of the quit pop-up; both re-arm the back key, which was disarmed when
 * the press was taken.
 */
#include "game/theatre/quit_pop_up.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"

namespace game {

const engine::TypeInfo& QuitPopUp::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<QuitPopUp>("QuitPopUp", &BaseMenu::reflect())
                                           .method("OnYesButtonPress", &QuitPopUp::OnYesButtonPress)
                                           .method("OnNoButtonPress", &QuitPopUp::OnNoButtonPress)
                                           .build();
  return info;
}

void QuitPopUp::OnYesButtonPress() {
  Game_Manager::Instance->isBack = true;
}

void QuitPopUp::OnNoButtonPress() {
  Game_Manager::Instance->isBack = true;
  // Undoes the time scale of 0 set by NoseSurgery::OnBackBtnPress, so the operation runs on once
  // the pop-up is gone.
  engine().setTimeScale(1);
  Singleton<MenuManager>::Instance()->PopMenu();
}

}  // namespace game
