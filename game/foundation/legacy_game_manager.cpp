#include "game/foundation/legacy_game_manager.h"

#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& GameManager::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<GameManager>("GameManager")
                                           .field("initialState", &GameManager::initialState)
                                           .field("Stack_Peek", &GameManager::Stack_Peek)
                                           .field("GamePlayCount", &GameManager::GamePlayCount)
                                           .field("Call_Rate_Us", &GameManager::Call_Rate_Us)
                                           .method("OnGameStateChanged", &GameManager::OnGameStateChanged)
                                           .build();
  return info;
}

void GameManager::start() {
  auto& settings = engine().settings();
  // Zero is written only when the key is absent, so a stored value survives later starts.
  if (!settings.hasKey(keys::RateUs)) settings.setInt(keys::RateUs, 0);
  settings.save();
}

void GameManager::onEnable() {
  listener_ = GameStateChanged.add([this] { OnGameStateChanged(); });
}

void GameManager::onDisable() {
  GameStateChanged.remove(listener_);
}

void GameManager::OnGameStateChanged() {
  // The cast goes by number between two enums; this one names 0 to 4, so StoryOne is held as an
  // unnamed 5.
  Stack_Peek = static_cast<GameState>(Singleton<MenuManager>::Instance()->NavigationStackPeek());
}

}  // namespace game
