#pragma once
// SpriteButton: a button made of a world sprite or a UI image that tints (and optionally swaps
// its picture) while pressed and raises onClick on a click.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"
#include "engine/draw/sprite_name.h"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

namespace game {

class SpriteButton : public engine::Behaviour {
 public:
  enum class RendererMode : int32_t { WorldSprite = 0, UiImage = 1 };

  engine::Color onPress{1, 1, 1, 1};
  engine::Color onRelease{1, 1, 1, 1};
  bool SpriteHovers = false;
  engine::SpriteName onPressSprite;
  engine::EventList onClick;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer{"SpriteButton", "_spriteRenderer"};
  engine::Ref<engine::Image> _image{"SpriteButton", "_image"};
  engine::SpriteName _normalSprite;
  RendererMode _mode = RendererMode::WorldSprite;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onPointerDown(engine::Vec2 screenPos) override;
  void onPointerUp(engine::Vec2 screenPos) override;
  void onPointerClick(engine::Vec2 screenPos) override;

  void TestClick();

 private:
  void show(engine::Color tint, const engine::SpriteName* sprite);
};

}  // namespace game
