#pragma once
// A UI button: a click (press and release over it) raises onClick while it is interactable
// and enabled. With the colour-tint transition it tints the image or text on its object
// (or targetGraphic) while pressed, and shows disabledColor while not interactable.
#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/draw/graphic.h"

namespace engine {

enum class ButtonTransition : uint8_t { None, ColorTint };

class Button : public Behaviour {
 public:
  bool interactable = true;
  EventList onClick;
  ButtonTransition transition = ButtonTransition::ColorTint;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Ref<Graphic> targetGraphic{"Button", "targetGraphic"};  // none: the graphic on this object

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  [[nodiscard]] bool isPressed() const { return pressed_; }
  // Raises onClick as a click would (when interactable and enabled).
  void press();

  void update() override;
  void onDisable() override;
  void onPointerDown(Vec2 screenPos) override;
  void onPointerUp(Vec2 screenPos) override;
  void onPointerExit(Vec2 screenPos) override;
  void onPointerClick(Vec2 screenPos) override;

 private:
  [[nodiscard]] Graphic* graphic() const;
  void applyTint();
  bool pressed_ = false;
  // The first graphic on this object as of a tree version (0: not looked up).
  mutable Graphic* ownGraphic_ = nullptr;
  mutable uint64_t ownGraphicVersion_ = 0;
};

}  // namespace engine
