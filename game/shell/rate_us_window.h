#pragma once
// The rate pop-up of the menu-stack scenes: "yes" opens the rating page, both close it.
#include <string>

#include "game/foundation/base_menu.h"

namespace game {

class RateUS : public BaseMenu {
 public:
  // The store link of the rating page (scene setting; http or https).
  std::string ratingPage;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void No();
  void Yes();
};

}  // namespace game
