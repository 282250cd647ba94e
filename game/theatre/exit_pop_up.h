#pragma once
// ExitPopUp: "leave the clinic?" over the hub's start screen. Yes saves the settings and quits the
// application; no (and the back key) closes the pop-up.
#include <cstdint>

#include "game/foundation/base_menu.h"

namespace game {

class ExitPopUp : public BaseMenu {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  void update() override;

  void OnYesButtonPress();
  void OnNoButtonPress();

 private:
  int64_t shownFrame_ = -1;
};

}  // namespace game
