#include "engine/draw/draw_list_builder.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/draw/camera.h"
#include "engine/draw/render_walk.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"

namespace engine {

DrawList buildDrawList(const Engine& engine, int screenWidth, int screenHeight) {
  DrawList out;
  DrawListBuilder().build(engine, screenWidth, screenHeight, out);
  return out;
}

void DrawListBuilder::build(const Engine& engine, int screenWidth, int screenHeight, DrawList& out) {
  RenderWalk& walk = walk_;
  WalkOptions options;
  options.screenWidth = screenWidth;
  options.screenHeight = screenHeight;
  collectRenderables(engine, options, walk);
  const Camera* camera = walk.camera;
  const ScreenMapping world = camera != nullptr ? makeScreenMapping(screenWidth, screenHeight,
                                                                    camera->gameObject().position().xy(),
                                                                    camera->orthographicSize)
                                                : makeScreenMapping(screenWidth, screenHeight);
  const ScreenMapping overlay = overlayScreenMapping(screenWidth, screenHeight);
  out.screenWidth = world.screenWidth;
  out.screenHeight = world.screenHeight;
  out.viewport = world.viewport;
  out.clearColor = camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1};
  out.font = engine.font();

  out.items.resize(walk.size());
  for (size_t i = 0; i < walk.size(); ++i) {
    const Renderable& r = walk[i];
    const ScreenMapping& m = r.overlay ? overlay : world;
    DrawItem& item = out.items[i];
    item.center = m.toScreen(Vec2{r.world.tx, r.world.ty} + r.shift);
    item.cover = {};
    item.rotation = r.rotation;
    const float sx = r.scale.x * m.pixelsPerUnit, sy = r.scale.y * m.pixelsPerUnit;
    switch (r.kind) {
      case Renderable::Kind::Image: {
        const auto& image = static_cast<const Image&>(*r.component);
        item.kind = image.sprite.empty() ? DrawItem::Kind::Solid : DrawItem::Kind::Sprite;
        item.size = {image.size.x * sx, image.size.y * sy};
        item.color = image.drawColor();
        item.fill = image.fillAmount();
        item.fillMethod = image.fillMethod;
        item.sprite = image.sprite.value;
        item.text.clear();
        item.fontSize = 0;
        item.align = TextAlign::Center;
        item.wrap = false;
        if (r.anchor == AnchorEdge::Fill) {
          // Grown about the screen's centre to the visible height; past the sides a stretched
          // copy behind it covers the rest.
          const float k = std::fmax(1.f, m.visibleHalfSize().y / m.frameHalfHeight);
          const Vec2 c{m.viewport.x + m.viewport.w / 2, m.viewport.y + m.viewport.h / 2};
          item.center = c + (item.center - c) * k;
          item.size = item.size * k;
          if (std::fabs(item.size.y) >= m.viewport.h - 1) item.cover = m.viewport;  // full-height pictures only
        }
        break;
      }
      case Renderable::Kind::Text: {
        const auto& text = static_cast<const Text&>(*r.component);
        item.kind = DrawItem::Kind::Text;
        item.size = {std::fabs(text.size.x * sx), std::fabs(text.size.y * sy)};
        item.color = text.drawColor();
        item.fill = 1;
        item.fillMethod = FillMethod::Horizontal;
        item.sprite.clear();
        item.text = text.text;
        item.fontSize = std::fabs(text.fontSize * sy);
        item.align = text.alignment;
        item.wrap = text.wrap;
        break;
      }
      case Renderable::Kind::Sprite: {
        const auto& sprite = static_cast<const SpriteRenderer&>(*r.component);
        const Vec2 size = sprite.drawSize();
        item.kind = DrawItem::Kind::Sprite;
        item.size = {size.x * sx * (sprite.flipX ? -1.f : 1.f), size.y * sy};
        item.color = sprite.color;
        item.fill = 1;
        item.fillMethod = FillMethod::Horizontal;
        item.sprite = sprite.sprite.value;
        item.text.clear();
        item.fontSize = 0;
        item.align = TextAlign::Center;
        item.wrap = false;
        break;
      }
      case Renderable::Kind::Collider:
        break;  // not listed without colliderOnlyObjects
    }
  }
}

}  // namespace engine
