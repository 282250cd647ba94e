#pragma once
// Parked menu stacks, one per scene name, held by Game_Manager across MenuManager lifetimes.
#include <map>
#include <string>

#include "game/foundation/game_state.h"

namespace game {

class NavigationManager {
 public:
  std::map<std::string, GameStateStack> navigationStacks;

  // Loads the scene by name; g is not used.
  void SwitchSceneAndState(const std::string& sceneName, GameState g);
};

}  // namespace game
