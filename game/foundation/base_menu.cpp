/*
 * Polls the back key for a stacked screen and pops the shared MenuManager's navigation stack,
 * keeping a last remaining screen in place.
 */
#include "game/foundation/base_menu.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"

namespace game {

const engine::TypeInfo& BaseMenu::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<BaseMenu>("BaseMenu")
                                           .field("state", &BaseMenu::state)
                                           .field("isPopup", &BaseMenu::isPopup)
                                           .method("OnBackBtnPress", &BaseMenu::OnBackBtnPress)
                                           .build();
  return info;
}

void BaseMenu::update() {
  if (engine().backKeyDown()) OnBackBtnPress();
}

void BaseMenu::OnBackBtnPress() {
  auto manager = Singleton<MenuManager>::Instance();
  // With two entries the pop goes ahead and leaves one; the next press stops here. An empty stack
  // is not caught by this test.
  if (manager->navigationStack.size() == 1) return;
  manager->PopMenu();
}

}  // namespace game
