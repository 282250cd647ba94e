/*
 * Answers the pause screen's two controls: both set the time scale back to 1, and No also pops the
 * menu stack.
 */
#include "game/shell/pause_menu.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"

namespace game {

const engine::TypeInfo& PauseMenu::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<PauseMenu>("PauseMenu", &BaseMenu::reflect())
                                           .method("No", &PauseMenu::No)
                                           .method("Yes", &PauseMenu::Yes)
                                           .build();
  return info;
}

void PauseMenu::No() {
  // The time scale belongs to the engine, not to this menu, so popping alone would leave the game
  // stopped.
  engine().setTimeScale(1);
  Singleton<MenuManager>::Instance()->PopMenu();
}

void PauseMenu::Yes() {
  engine().setTimeScale(1);
}

}  // namespace game
