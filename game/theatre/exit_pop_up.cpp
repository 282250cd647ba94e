#include "game/theatre/exit_pop_up.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& ExitPopUp::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ExitPopUp>("ExitPopUp", &BaseMenu::reflect())
                                           .method("OnYesButtonPress", &ExitPopUp::OnYesButtonPress)
                                           .method("OnNoButtonPress", &ExitPopUp::OnNoButtonPress)
                                           .build();
  return info;
}

void ExitPopUp::onEnable() {
  shownFrame_ = hub::frameNow(*this);
}

void ExitPopUp::update() {
  if (hub::backKeyForTop(*this, shownFrame_)) OnNoButtonPress();
}

void ExitPopUp::OnYesButtonPress() {
  engine::Engine& e = engine();
  if (!e.settings().save()) e.log().error("ExitPopUp: the settings could not be saved before quitting");
  e.log().info("ExitPopUp: the settings are saved and the game ends");
  e.quit();
}

void ExitPopUp::OnNoButtonPress() {
  if (MenuManager* m = hub::menus("ExitPopUp")) m->PopMenu();
}

}  // namespace game
