#include "engine/draw/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/draw/camera.h"
#include "engine/draw/render_walk.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"

namespace engine {

std::string sideArtName(const std::string& scene) {
  return "sides_" + scene;
}

namespace {
// A picture of one opaque plain colour (a flat background, not a veil).
bool opaquePlain(const SpriteCatalogue* sprites, const std::string& name, Color tint) {
  if (sprites == nullptr || !(tint.a >= 1)) return false;
  const Sprite* sprite = sprites->find(name);
  if (sprite == nullptr || sprite->polygons.empty() || !sprite->labels.empty()) return false;
  const Color c = sprite->polygons[0].color;
  return c.a >= 1 && std::all_of(sprite->polygons.begin(), sprite->polygons.end(),
                                 [&](const UnitPolygon& p) { return p.color == c; });
}
}  // namespace

DrawList buildDrawList(const Engine& engine, int screenWidth, int screenHeight) {
  DrawList out;
  DrawListBuilder().build(engine, screenWidth, screenHeight, out);
  return out;
}

void DrawListBuilder::build(const Engine& engine, int screenWidth, int screenHeight, DrawList& out) {
  RenderWalk& walk = walk_;
  collectRenderables(engine, {}, walk);
  const Camera* camera = walk.camera;
  const ScreenMapping world = withSafeInsets(
      camera != nullptr ? makeScreenMapping(screenWidth, screenHeight, camera->gameObject().position().xy(),
                                            camera->orthographicSize)
                        : makeScreenMapping(screenWidth, screenHeight),
      engine);
  const ScreenMapping overlay = withSafeInsets(overlayScreenMapping(screenWidth, screenHeight), engine);
  out.screenWidth = world.screenWidth;
  out.screenHeight = world.screenHeight;
  out.viewport = world.viewport;
  out.clearColor = camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1};
  out.font = engine.font();

  // A screen wider than the frame: the side art first, behind everything, then the scene held
  // to the frame's columns.
  const bool wider = world.wider();
  const Rect clip = wider ? world.shownArea() : Rect{};
  const size_t first = wider ? 1 : 0;
  first_ = first;
  const std::string sideArt = wider ? sideArtName(engine.activeScene().name) : std::string();
  const bool sceneArt = wider && engine.sprites() != nullptr && engine.sprites()->has(sideArt);
  out.items.resize(walk.size() + first);
  if (wider) {
    DrawItem& sides = out.items[0];
    sides = DrawItem{};
    sides.sides = true;
    sides.sprite = sideArt;
    sides.center = {world.frame.x + world.frame.w / 2, world.frame.y + world.frame.h / 2};
    sides.size = {world.frame.w, world.frame.h};
    sides.cover = world.viewport;
  }
  for (size_t i = 0; i < walk.size(); ++i) {
    const Renderable& r = walk[i];
    const ScreenMapping& m = r.overlay ? overlay : world;
    DrawItem& item = out.items[i + first];
    item.sides = false;
    item.clip = clip;
    item.center = m.toScreen(m.anchored({r.world.tx, r.world.ty}, r.anchor));
    item.cover = {};
    item.rotation = r.rotation;
    const float grow = m.anchorGrowth(r.anchor);
    const float sx = r.scale.x * m.pixelsPerUnit * grow, sy = r.scale.y * m.pixelsPerUnit * grow;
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
        // A full-height picture that fills, where the screen is wider: the sides it covers (the
        // painter stretches a plain one, gives a picture its own side art), save a flat opaque
        // background where the scene has side art.
        if (r.anchor == AnchorEdge::Fill && std::fabs(item.size.y) >= m.viewport.h - 1 &&
            !(sceneArt && opaquePlain(engine.sprites(), item.sprite, item.color)))
          item.cover = m.viewport;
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

bool DrawListBuilder::drawsInView(const GameObject& object, const DrawList& list) const {
  for (size_t i = 0; i < walk_.size() && i + first_ < list.items.size(); ++i) {
    const GameObject* o = walk_[i].object;
    while (o != nullptr && o != &object) o = o->parent();
    if (o == nullptr) continue;
    const DrawItem& item = list.items[i + first_];
    if (!(item.color.a > 0)) continue;
    if (item.kind == DrawItem::Kind::Text ? item.text.empty() : !(item.fill > 0)) continue;
    // The box's bounds on screen, rotated.
    const float r = item.rotation * (3.14159265358979f / 180.f);
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    const float w = std::fabs(item.size.x), h = std::fabs(item.size.y);
    const float hx = (w * c + h * s) / 2, hy = (w * s + h * c) / 2;
    const Rect area = item.clip.w > 0 && item.clip.h > 0 ? item.clip : list.viewport;
    if (item.center.x + hx > area.x && item.center.x - hx < area.x + area.w && item.center.y + hy > area.y &&
        item.center.y - hy < area.y + area.h)
      return true;
  }
  return false;
}

}  // namespace engine
