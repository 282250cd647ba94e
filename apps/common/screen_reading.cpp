#include "apps/common/screen_reading.h"

#include <algorithm>
#include <cmath>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/camera.h"
#include "engine/draw/render_walk.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"

namespace common {

void ScreenBox::add(const ScreenBox& o) {
  left = std::min(left, o.left);
  top = std::min(top, o.top);
  right = std::max(right, o.right);
  bottom = std::max(bottom, o.bottom);
}

std::optional<ScreenBox> drawnBox(const engine::Engine& e, const engine::GameObject& object, bool withTexts) {
  if (!object.activeInHierarchy()) return std::nullopt;
  engine::RenderWalk walk;
  engine::WalkOptions options;
  options.colliderOnlyObjects = true;
  engine::collectRenderables(e, options, walk);
  const engine::ScreenMapping overlay = engine::overlayScreenMapping(e.screenWidth(), e.screenHeight());
  const engine::ScreenMapping world =
      walk.camera != nullptr ? engine::makeScreenMapping(e.screenWidth(), e.screenHeight(),
                                                         walk.camera->gameObject().position().xy(),
                                                         walk.camera->orthographicSize)
                             : overlay;
  std::optional<ScreenBox> out;
  for (size_t i = 0; i < walk.size(); ++i) {
    const engine::Renderable& r = walk[i];
    if (r.object != &object && !r.object->isDescendantOf(object)) continue;
    const engine::ScreenMapping& m = r.overlay ? overlay : world;
    auto toScreen = [&](engine::Vec2 p) { return m.toScreen(m.anchored(p, r.anchor)); };
    std::vector<engine::Vec2> corners;
    auto quad = [&](engine::Vec2 size) {
      for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) corners.push_back(toScreen(r.world.apply({size.x * sx, size.y * sy})));
    };
    switch (r.kind) {
      case engine::Renderable::Kind::Image:
        quad(static_cast<const engine::Image&>(*r.component).size);
        break;
      case engine::Renderable::Kind::Text:
        if (!withTexts) continue;
        quad(static_cast<const engine::Text&>(*r.component).size);
        break;
      case engine::Renderable::Kind::Sprite:
        quad(static_cast<const engine::SpriteRenderer&>(*r.component).drawSize());
        break;
      case engine::Renderable::Kind::Collider: {
        const engine::Rect b = static_cast<const engine::Collider2D&>(*r.component).worldBounds();
        corners.push_back(toScreen({b.x, b.y}));
        corners.push_back(toScreen({b.x + b.w, b.y + b.h}));
        break;
      }
    }
    ScreenBox box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const auto& c : corners) box.add({c.x, c.y, c.x, c.y});
    if (out) {
      out->add(box);
    } else {
      out = box;
    }
  }
  return out;
}

namespace {

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\n") - a + 1);
}

}  // namespace

std::string labelOf(const engine::GameObject& control) {
  if (const auto* t = control.getComponent<engine::Text>(); t != nullptr && t->isActiveAndEnabled()) {
    if (auto s = trimmed(t->text); !s.empty()) return s;
  }
  for (const auto* t : control.getComponentsInChildren<engine::Text>()) {
    if (auto s = trimmed(t->text); !s.empty()) return s;
  }
  // A button that says it with a picture (a tick, a cross): the picture's name.
  if (const auto* image = control.getComponent<engine::Image>(); image != nullptr) {
    std::string name = image->sprite.str();
    for (const char* prefix : {"btn_", "button_", "icon_", "menu_", "tool_"}) {
      if (name.rfind(prefix, 0) == 0) return name.substr(std::string(prefix).size());
    }
  }
  return {};
}

bool tapReaches(const engine::Engine& e, const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  const engine::Hit hit = engine::hitTest(e, engine::screenPointOf(e, object));
  return hit && (hit.object == &object || hit.object->isDescendantOf(object));
}

std::vector<engine::Button*> reachableControls(const engine::Engine& e) {
  std::vector<engine::Button*> out;
  for (auto* b : e.findObjectsOfType<engine::Button>()) {
    if (b->isActiveAndEnabled() && b->interactable && tapReaches(e, b->gameObject())) out.push_back(b);
  }
  return out;
}

}  // namespace common
