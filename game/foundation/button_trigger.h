#pragma once
// ButtonTrigger: a button that drives the animator on its object: "press" on press,
// "release" when the pointer leaves it.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

class ButtonTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim{"ButtonTrigger", "anim"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onPointerDown(engine::Vec2 screenPos) override;
  void onPointerExit(engine::Vec2 screenPos) override;

  // Sets the animator bool "pressed" to (trigger == "press"), then fires the trigger.
  void SetTrigger(const std::string& trigger);
};

}  // namespace game
