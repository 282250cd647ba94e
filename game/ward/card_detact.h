#pragma once
// CardDetact: the card reader. Only an object named "Card" that touches it counts: the card
// shows inside the reader (its scale tween plays), the guide hand goes, and the card's own
// picture vanishes into the slot.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CardDetact : public engine::Behaviour {
 public:
  static constexpr const char* kCardName = "Card";

  engine::Ref<engine::GameObject> CardForMachine{"CardDetact", "CardForMachine"};
  engine::Ref<engine::GameObject> Hand{"CardDetact", "Hand"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
