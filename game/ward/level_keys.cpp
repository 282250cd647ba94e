#include "game/ward/level_keys.h"

#include <algorithm>
#include <string>

#include "game/foundation/menu_manager.h"

namespace game {

bool storeLevelKey(engine::Engine& engine, const char* key, const char* before) {
  if (engine.settings().getInt(before) != 1) {
    engine.log().warning(std::string(key) + " is not stored: " + before + " is not set");
    return false;
  }
  engine.settings().setInt(key, 1);
  engine.settings().save();
  return true;
}

void backToLevelMap(engine::Engine& engine, const char* screen) {
  MenuManager* menus = Singleton<MenuManager>::Instance().get();
  if (menus == nullptr) {
    engine.log().warning(std::string(screen) + ": no menu stack in this scene; nothing popped");
    return;
  }
  const auto& stack = menus->navigationStack;
  if (std::find(stack.begin(), stack.end(), GameState::LevelSelectionScene) == stack.end()) {
    engine.log().warning(std::string(screen) + ": no level selection screen on the stack; nothing popped");
    return;
  }
  menus->PopMenuToState(GameState::LevelSelectionScene);
}

}  // namespace game
