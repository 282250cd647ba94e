#include "engine/engine_types.h"

#include "engine/collider.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
  registry.add(Collider2D::reflect());
  registry.add(Collider3D::reflect());
  registry.add(Image::reflect());
  registry.add(SpriteRenderer::reflect());
  registry.add(Text::reflect());
  registry.add(Canvas::reflect());
  registry.add(Camera::reflect());
  registry.add(Button::reflect());
}

}  // namespace engine
