#pragma once
// CollectMonez: the till. Every object that touches it is taken in: notes and coins add their
// value (told by their tag) to count, anything else adds nothing, and all of them go.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// The value of a note or coin by its tag ("50", "20", "10", "Coin5", "Coin2", "Coin1"); 0 for
// any other tag. Tags are compared exactly.
[[nodiscard]] int32_t moneyValue(const std::string& tag);

class CollectMonez : public engine::Behaviour {
 public:
  int32_t count = 0;
  int32_t count2 = 0;                                                      // not read
  engine::Ref<engine::GameObject> MoneyHand{"CollectMonez", "MoneyHand"};  // not used by the till
  engine::Ref<engine::GameObject> Slip{"CollectMonez", "Slip"};            // not used by the till

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
  // Resets the first position tween of slip to its beginning and plays it forward.
  void PlayTweenFirst(engine::GameObject* slip);
  void ClickonSlip(engine::GameObject* slip);  // no effect
};

}  // namespace game
