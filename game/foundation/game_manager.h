#pragma once
// Game_Manager: the per-scene holder of the menu stack's parked stacks and of the run fields the
// operating screens share. Publishes itself in Instance when its object is created.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/foundation/game_event.h"
#include "game/foundation/game_state.h"
#include "game/foundation/navigation_manager.h"

namespace game {

class Game_Manager : public engine::Behaviour {
 public:
  using GameState = game::GameState;

  static inline engine::Ref<Game_Manager> Instance{"Game_Manager", "Instance"};

  GameState initialState = GameState::MainMenuScene;
  GameState Stack_Peek = GameState::MainMenuScene;
  NavigationManager navigationManager;
  GameEvent GameStateChanged;
  int32_t GamePlayCount = 0;
  bool Call_Rate_Us = false;
  int32_t counterOne = 0, counterTwo = 0, counterThree = 0, counterFour = 0, lifeCounter = 0;
  int32_t peopleCounter = 0;
  int32_t lifeCounterTwo = 0;
  bool isClipperOne = false, isClipperTwo = false;
  bool isBackFromNoseSurgeryZoom = false;
  bool isPlasticOne = false, isPlasticTwo = false;
  bool isInjectionOne = false, isInJectionTwo = false, isInJectionThree = false;
  int32_t countcuts = 0;
  bool CheckXray = false;
  int32_t CheckStatus = 0;
  bool isBack = true;
  int32_t globalCounter = 1;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  // Refreshes Stack_Peek from the top of the scene's menu stack.
  void OnGameStateChanged();

 private:
  int listener_ = 0;
};

}  // namespace game
