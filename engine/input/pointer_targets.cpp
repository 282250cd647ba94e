#include "engine/input/pointer_targets.h"

#include <cmath>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/anchor.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/render_walk.h"
#include "engine/draw/ui_image.h"

namespace engine {

Hit hitTest(const Engine& engine, Vec2 screen, int screenWidth, int screenHeight) {
  RenderWalk scratch;
  return hitTest(engine, screen, screenWidth, screenHeight, scratch);
}

Hit hitTest(const Engine& engine, Vec2 screen, int screenWidth, int screenHeight, RenderWalk& walk) {
  const ScreenMapping overlay = withSafeInsets(overlayScreenMapping(screenWidth, screenHeight), engine);
  // Off the screen, or beside the frame on a wider one (nothing of the game is shown there).
  if (!overlay.shownArea().contains(screen)) return {};

  WalkOptions options;
  options.colliderOnlyObjects = true;
  options.hitTargetsOnly = true;
  collectRenderables(engine, options, walk);
  const ScreenMapping world =
      walk.camera != nullptr ? withSafeInsets(makeScreenMapping(screenWidth, screenHeight,
                                                                walk.camera->gameObject().position().xy(),
                                                                walk.camera->orthographicSize),
                                              engine)
                             : overlay;
  const Vec2 worldPoint = world.toWorld(screen), overlayPoint = overlay.toWorld(screen);

  for (size_t i = walk.size(); i-- > 0;) {
    const Renderable& r = walk[i];
    // Back from where anchors draw it into its own world.
    const Vec2 p = (r.overlay ? overlay : world).unanchored(r.overlay ? overlayPoint : worldPoint, r.anchor);
    Hit hit;
    hit.object = r.object;
    hit.target = r.component;
    hit.world = p;
    switch (r.kind) {
      case Renderable::Kind::Text:
        continue;
      case Renderable::Kind::Image: {
        const auto& image = static_cast<const Image&>(*r.component);
        if (!image.raycastTarget) continue;
        const Vec2 local = r.world.invert(p);
        if (std::fabs(local.x) > std::fabs(image.size.x) / 2 ||
            std::fabs(local.y) > std::fabs(image.size.y) / 2) {
          continue;
        }
        if (auto* c = static_cast<Collider2D*>(r.collider); c != nullptr && c->containsWorldPoint(p))
          hit.collider = c;
        return hit;
      }
      case Renderable::Kind::Sprite: {
        auto* c = static_cast<Collider2D*>(r.collider);
        if (c == nullptr || !c->containsWorldPoint(p)) continue;
        hit.collider = c;
        return hit;
      }
      case Renderable::Kind::Collider: {
        auto* c = static_cast<Collider2D*>(r.component);
        if (!c->containsWorldPoint(p)) continue;
        hit.collider = c;
        return hit;
      }
    }
  }
  return {};
}

ScreenMapping mappingFor(const Engine& engine, const GameObject& object) {
  for (const GameObject* p = &object; p != nullptr; p = p->parent()) {
    const Canvas* canvas = p->getComponent<Canvas>();
    if (canvas == nullptr || !canvas->enabled()) continue;
    if (canvas->space == CanvasSpace::ScreenOverlay) {
      return withSafeInsets(overlayScreenMapping(engine.screenWidth(), engine.screenHeight()), engine);
    }
    break;
  }
  return currentScreenMapping(engine);
}

Vec2 screenPointOf(const Engine& engine, const GameObject& object) {
  const ScreenMapping m = mappingFor(engine, object);
  return m.toScreen(m.anchored(object.position().xy(), anchorEdgeOf(object)));
}

Hit hitTest(const Engine& engine, Vec2 screen) {
  return hitTest(engine, screen, engine.screenWidth(), engine.screenHeight());
}

}  // namespace engine
