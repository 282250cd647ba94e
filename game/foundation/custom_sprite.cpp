#include "game/foundation/custom_sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_renderer.h"

namespace game {

namespace {
constexpr float kArtPixelsPerUnit = 100;
}

const engine::TypeInfo& CustomSprite::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<CustomSprite>("CustomSprite")
                                           .field("width", &CustomSprite::width)
                                           .field("height", &CustomSprite::height)
                                           .field("customPixelVector", &CustomSprite::customPixelVector)
                                           .field("pixel_per_unit", &CustomSprite::pixel_per_unit)
                                           .method("PixelPerfect", &CustomSprite::PixelPerfect)
                                           .method("CustomPixel", &CustomSprite::CustomPixel)
                                           .build();
  return info;
}

void CustomSprite::start() {
  _sp = getComponent<engine::SpriteRenderer>();
}

engine::Vec2 CustomSprite::spriteBounds() const {
  const engine::Vec2 drawn = _sp->drawSize();
  return {drawn.x / kArtPixelsPerUnit, drawn.y / kArtPixelsPerUnit};
}

void CustomSprite::update() {
  const engine::Vec2 b = spriteBounds();
  s_width = b.x * pixel_per_unit;
  s_height = b.y * pixel_per_unit;
}

void CustomSprite::PixelPerfect() {
  const engine::Vec2 b = spriteBounds();
  height = b.y * pixel_per_unit;
  // Same formula as s_width in update(), so the scale comes out as 1 while the sprite and
  // pixel_per_unit are unchanged since that update.
  width = b.x * pixel_per_unit;
  customPixelVector = {width, height};
  gameObject().localScale = {width / s_width, height / s_height, 1};
}

void CustomSprite::CustomPixel() {
  // A sprite drawn 200 wide at pixel_per_unit 100 has bounds 2 and s_width 200; asking for 50
  // pixels gives a scale of 0.25.
  gameObject().localScale = {customPixelVector.x / s_width, customPixelVector.y / s_height, 1};
}

}  // namespace game
