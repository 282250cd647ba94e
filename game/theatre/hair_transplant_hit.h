#pragma once
// HairTransplantHit: the contact detector on the head ("headHit") and the scalp ("skin") of the
// hair transplant. It recognises a tool by its object name, takes it out of the player's hand
// and restarts its first movement; a pair it does not know only logs the contact.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HairTransplantHit : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hairPointer;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
