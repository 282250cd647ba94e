#pragma once
// Shows or hides its own object from an event list (panel close controls, stage captions).
#include "engine/core/behaviour.h"

namespace game {

class ActiveToggle : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void Show();
  void Hide();
};

}  // namespace game
