#include "engine/input/ui_button.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace engine {

const TypeInfo& Button::reflect() {
  static const TypeInfo info = TypeBuilder<Button>("Button")
                                   .field("interactable", &Button::interactable)
                                   .field("onClick", &Button::onClick)
                                   .field("transition", &Button::transition)
                                   .field("normalColor", &Button::normalColor)
                                   .field("pressedColor", &Button::pressedColor)
                                   .field("disabledColor", &Button::disabledColor)
                                   .field("targetGraphic", &Button::targetGraphic)
                                   .method("press", &Button::press)
                                   .build();
  return info;
}

Graphic* Button::graphic() const {
  if (auto* g = targetGraphic.get()) return g;
  if (!hasGameObject()) return nullptr;
  // Components are added and removed only with a new tree version; a destroyed one stays in
  // the list until then.
  const uint64_t version = gameObject().engine().structureVersion();
  // A null result is cached too, so a button without a graphic searches again only when the
  // version changes.
  if (version != ownGraphicVersion_ || (ownGraphic_ != nullptr && ownGraphic_->isDestroyed())) {
    ownGraphic_ = getComponent<Graphic>();
    ownGraphicVersion_ = version;
  }
  return ownGraphic_;
}

void Button::applyTint() {
  if (transition != ButtonTransition::ColorTint) return;
  Graphic* g = graphic();
  if (g == nullptr) return;
  // Not being interactable wins over pressed: a button switched off mid-press shows disabledColor
  // although pressed_ stays true.
  g->tint = !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor);
}

void Button::press() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.invoke(engine());
}

// The tint follows interactable, which scripts may change at any time.
void Button::update() {
  applyTint();
}

void Button::onDisable() {
  // The input system skips disabled behaviours, so the release would not arrive and pressed_ has
  // to be dropped here.
  pressed_ = false;
  if (transition == ButtonTransition::ColorTint) {
    if (Graphic* g = graphic()) g->tint = normalColor;
  }
}

void Button::onPointerDown(Vec2) {
  // A press that begins while the button is not interactable leaves pressed_ false, even if it
  // becomes interactable before the release.
  pressed_ = interactable;
  applyTint();
}

void Button::onPointerUp(Vec2) {
  pressed_ = false;
  applyTint();
}

void Button::onPointerExit(Vec2) {
  pressed_ = false;
  applyTint();
}

void Button::onPointerClick(Vec2) {
  press();
}

}  // namespace engine
