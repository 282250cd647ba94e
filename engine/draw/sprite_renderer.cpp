/*
 * Lists a world sprite's fields for reflection and picks its draw size from its own size, the
 * catalogue or a constant.
 */
#include "engine/draw/sprite_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_catalogue.h"

namespace engine {

const TypeInfo& SpriteRenderer::reflect() {
  // Built once, on the first call; later calls return the same object.
  static const TypeInfo info = TypeBuilder<SpriteRenderer>("SpriteRenderer")
                                   .field("sprite", &SpriteRenderer::sprite)
                                   .field("color", &SpriteRenderer::color)
                                   .field("sortingOrder", &SpriteRenderer::sortingOrder)
                                   .field("size", &SpriteRenderer::size)
                                   .field("flipX", &SpriteRenderer::flipX)
                                   .build();
  return info;
}

Vec2 SpriteRenderer::drawSize() const {
  // One nonzero component is enough: (50, 0) is returned as it stands, zero height included.
  if (size.x != 0 || size.y != 0) return size;
  if (hasGameObject()) {
    if (const SpriteCatalogue* sprites = engine().sprites()) {
      const Vec2 native = sprites->nativeSize(sprite.value);
      // An unknown name gives (0, 0) and so falls through to the constant.
      if (native.x > 0 && native.y > 0) return native;
    }
  }
  return {100, 100};
}

}  // namespace engine
