#include "game/foundation/foundation_types.h"

#include "game/foundation/base_menu.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/legacy_game_manager.h"
#include "game/foundation/menu_manager.h"

namespace game {

void registerFoundationTypes(engine::TypeRegistry& registry) {
  registry.add(BaseMenu::reflect());
  registry.add(MenuManager::reflect());
  registry.add(Game_Manager::reflect());
  registry.add(GameManager::reflect());
}

}  // namespace game
