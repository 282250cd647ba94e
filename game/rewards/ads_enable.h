#pragma once
// Adsenable: the rectangle banner at the bottom right shows while this object is shown.
#include "engine/core/behaviour.h"

namespace game {

class Adsenable : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
