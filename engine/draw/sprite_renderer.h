#pragma once
// A world sprite: drawn centred on its object, ordered among other sprites and canvases by
// sortingOrder. Only with a 2D collider on its object does it take the pointer.
#include "engine/core/behaviour.h"
#include "engine/draw/sprite_name.h"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  SpriteName sprite;
  Color color;
  int sortingOrder = 0;
  Vec2 size;  // local units; (0, 0): the sprite's native size
  bool flipX = false;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  // The size it draws at in local units: size, or the sprite's native size from the engine's
  // sprite catalogue when size is (0, 0) (100 x 100 when the catalogue does not know it).
  [[nodiscard]] Vec2 drawSize() const;
};

}  // namespace engine
