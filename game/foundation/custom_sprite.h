#pragma once
// CustomSprite: resizes a sprite to a pixel size. Sprite bounds are measured the way the art was
// imported, at 100 pixels per world unit of the source art (our world unit is one reference
// pixel, so a bounds width is the drawn width / 100).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CustomSprite : public engine::Behaviour {
 public:
  float width = 0;
  float height = 0;
  engine::Vec2 customPixelVector;
  float pixel_per_unit = 100;
  engine::Ref<engine::SpriteRenderer> _sp{"CustomSprite", "_sp"};
  float s_width = 0;
  float s_height = 0;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void update() override;

  // Scale 1: the sprite at its own size; width, height and customPixelVector take that size.
  void PixelPerfect();
  // Scales the sprite to show customPixelVector pixels.
  void CustomPixel();

  // The current sprite's bounds size.
  [[nodiscard]] engine::Vec2 spriteBounds() const;
};

}  // namespace game
