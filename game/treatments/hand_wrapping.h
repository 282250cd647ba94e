#pragma once
// HandWrapping: holds the hand bandage of the hand scene, which the operating screen shows after
// the stitches (and from its next button).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HandWrapping : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> handBandage{"HandWrapping", "handBandage"};

  static inline engine::Ref<HandWrapping> _instance{"HandWrapping", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
};

}  // namespace game
