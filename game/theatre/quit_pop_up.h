#pragma once
// QuitPopUp: the pop-up the back key of a surgery screen opens over the paused operation. Both
// answers re-arm the back key; "no" also restarts the game time and closes the pop-up. What "yes"
// leads to is the scene's wiring.
#include "game/foundation/base_menu.h"

namespace game {

class QuitPopUp : public BaseMenu {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // The back key is ignored while the pop-up is open (its buttons answer it).
  void update() override {}

  void OnYesButtonPress();
  void OnNoButtonPress();
};

}  // namespace game
