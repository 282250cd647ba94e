#pragma once
// ActivitySellection: the request icons of the customer at the counter. A tapped icon lights
// up (full alpha) and, a second later, counts one more activity chosen.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/base_menu.h"

namespace game {

class ActivitySellection : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> Hands{"ActivitySellection", "Hands"};  // not used
  std::vector<int32_t> CurrentCustomerActivity;                          // not used
  std::vector<engine::Ref<engine::GameObject>> ActivitiesButtons;        // not used
  int32_t countActivities = 1;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Not a screen of the stack: the back key is the counter screen's.
  void update() override {}

  void ClickOnActivityButton(engine::GameObject* Activity);

 private:
  engine::Routine CountActivity();
};

}  // namespace game
