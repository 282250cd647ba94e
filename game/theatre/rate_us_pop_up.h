#pragma once
// RateUs: the rate pop-up a surgery screen's report opens. Both answers re-arm the back key and
// close it; "yes" first opens the listing to rate.
#include <string>

#include "game/foundation/base_menu.h"

namespace game {

class RateUs : public BaseMenu {
 public:
  // The store listing to rate (scene setting; http or https).
  std::string ratingPage;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // The back key is ignored while the pop-up is open (its buttons answer it).
  void update() override {}

  void OnYesButtonPress();
  void OnNoButtonPress();
};

}  // namespace game
