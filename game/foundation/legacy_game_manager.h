#pragma once
// GameManager: the older, smaller twin of Game_Manager, kept for the scenes that carry it.
#include <cstdint>

#include "game/foundation/game_event.h"
#include "game/foundation/navigation_manager.h"
#include "game/foundation/singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  enum class GameState : int32_t {
    MainMenuScene = 0,
    SelectionScene = 1,
    GamePlayScene = 2,
    ExitPanel = 3,
    DummyScene = 4
  };

  GameState initialState = GameState::MainMenuScene;
  GameState Stack_Peek = GameState::MainMenuScene;
  NavigationManager navigationManager;
  GameEvent GameStateChanged;
  int32_t GamePlayCount = 0;
  bool Call_Rate_Us = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onEnable() override;
  void onDisable() override;

  // Refreshes Stack_Peek from the top of the scene's menu stack (by value).
  void OnGameStateChanged();

 private:
  int listener_ = 0;
};

}  // namespace game
