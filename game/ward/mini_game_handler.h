#pragma once
// MiniGameHandler: publishes the sorting game's two main objects, the field the items fall
// through (`football`) and the row of boxes (`player`).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class MiniGameHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> football;
  engine::Ref<engine::GameObject> player;

  static inline engine::Ref<MiniGameHandler> _instance{"MiniGameHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override { _instance = this; }
};

}  // namespace game
