#pragma once
// A screen of the menu stack: its identifier, whether it is a pop-up, and the back key.
#include "engine/core/behaviour.h"
#include "game/foundation/game_state.h"

namespace game {

class IBackButtonPress {
 public:
  virtual ~IBackButtonPress() = default;
  virtual void OnBackBtnPress() = 0;
};

class BaseMenu : public engine::Behaviour, public IBackButtonPress {
 public:
  GameState state = GameState::MainMenuScene;
  bool isPopup = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Calls OnBackBtnPress() when the back key went down this frame. A screen with a
  // per-frame step of its own replaces this one.
  void update() override;
  // Pops the stack unless it holds exactly one entry.
  void OnBackBtnPress() override;
};

}  // namespace game
