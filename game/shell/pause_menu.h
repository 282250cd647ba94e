#pragma once
// The pause screen of the menu-stack scenes: "no" lets the game run again and closes it.
#include "game/foundation/base_menu.h"

namespace game {

class PauseMenu : public BaseMenu {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void No();
  void Yes();
};

}  // namespace game
