#include "game/foundation/sprite_button.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"

namespace game {

const engine::TypeInfo& SpriteButton::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<SpriteButton>("SpriteButton")
                                           .field("onPress", &SpriteButton::onPress)
                                           .field("onRelease", &SpriteButton::onRelease)
                                           .field("SpriteHovers", &SpriteButton::SpriteHovers)
                                           .field("onPressSprite", &SpriteButton::onPressSprite)
                                           .field("onClick", &SpriteButton::onClick)
                                           .method("TestClick", &SpriteButton::TestClick)
                                           .build();
  return info;
}

void SpriteButton::start() {
  // The world sprite is looked for first, so an object carrying both kinds is driven through its
  // sprite renderer.
  if (auto* sr = getComponent<engine::SpriteRenderer>()) {
    _spriteRenderer = sr;
    _mode = RendererMode::WorldSprite;
    _normalSprite = sr->sprite;
  } else {
    _image = getComponent<engine::Image>();
    _mode = RendererMode::UiImage;
    _normalSprite = _image->sprite;
  }
}

void SpriteButton::show(engine::Color tint, const engine::SpriteName* sprite) {
  if (_mode == RendererMode::WorldSprite) {
    _spriteRenderer->color = tint;
    if (sprite != nullptr) _spriteRenderer->sprite = *sprite;
  } else {
    _image->color = tint;
    if (sprite != nullptr) _image->sprite = *sprite;
  }
}

void SpriteButton::onPointerDown(engine::Vec2) {
  show(onPress, SpriteHovers ? &onPressSprite : nullptr);
}

void SpriteButton::onPointerUp(engine::Vec2) {
  show(onRelease, SpriteHovers ? &_normalSprite : nullptr);
}

void SpriteButton::onPointerClick(engine::Vec2) {
  onClick.invoke(engine());
}

void SpriteButton::TestClick() {
  engine().log().info(gameObject().name + " is Showing Click Debug");
}

}  // namespace game
