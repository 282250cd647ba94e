/*
 * Loads a scene by name through the current engine, and does nothing without one.
 */
#include "game/foundation/navigation_manager.h"

#include "engine/core/engine.h"

namespace game {

void NavigationManager::SwitchSceneAndState(const std::string& sceneName, GameState) {
  if (engine::Engine::hasCurrent()) engine::Engine::current().loadScene(sceneName);
}

}  // namespace game
