#pragma once
// The arriving ambulance turns when it meets the turn collider of the intro.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class loading;

class AmbulanceCollider : public engine::Behaviour {
 public:
  engine::Ref<loading> ld;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
