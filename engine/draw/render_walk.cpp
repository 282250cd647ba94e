#include "engine/draw/render_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/anchor.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"

namespace engine {

Vec2 Affine::invert(Vec2 world) const {
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {};
  const float x = world.x - tx, y = world.y - ty;
  return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

namespace {

enum class Role : uint8_t { Other, Image, Text, Sprite, Canvas, Collider, Camera, Anchor };

// By reflection table, so a class built on one of these (with it as its table's base) counts too.
Role roleOf(const Behaviour& b) {
  static const TypeInfo* const image = &Image::reflect();
  static const TypeInfo* const text = &Text::reflect();
  static const TypeInfo* const sprite = &SpriteRenderer::reflect();
  static const TypeInfo* const canvas = &Canvas::reflect();
  static const TypeInfo* const collider = &Collider2D::reflect();
  static const TypeInfo* const camera = &Camera::reflect();
  static const TypeInfo* const anchor = &Anchor::reflect();
  for (const TypeInfo* t = &b.typeInfo(); t != nullptr; t = t->base) {
    if (t == image) return Role::Image;
    if (t == text) return Role::Text;
    if (t == sprite) return Role::Sprite;
    if (t == canvas) return Role::Canvas;
    if (t == collider) return Role::Collider;
    if (t == camera) return Role::Camera;
    if (t == anchor) return Role::Anchor;
  }
  return Role::Other;
}

Affine compose(const Affine& p, const GameObject& o) {
  const float sx = o.localScale.x, sy = o.localScale.y;
  Affine l;
  if (o.localRotation == 0) {
    l.a = sx;
    l.d = sy;
  } else {
    const float r = o.localRotation * (3.14159265358979f / 180.f);
    const float cs = std::cos(r), sn = std::sin(r);
    l.a = sx * cs;
    l.b = sx * sn;
    l.c = -sy * sn;
    l.d = sy * cs;
  }
  l.tx = o.localPosition.x;
  l.ty = o.localPosition.y;
  return {p.a * l.a + p.c * l.b,         p.b * l.a + p.d * l.b,         p.a * l.c + p.c * l.d,
          p.b * l.c + p.d * l.d,         p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty};
}

using Frame = WalkFrame;

// Records the shape: the shown objects and their components that a walk looks at.
void recordShape(GameObject& o, int32_t parent, WalkShape& shape) {
  if (o.isDestroyed() || !o.activeInHierarchy()) return;
  const auto index = uint32_t(shape.nodes.size());
  shape.nodes.push_back({&o, parent, 0, uint32_t(shape.parts.size()), 0});
  for (const auto& c : o.components()) {
    const Role role = roleOf(*c);
    if (role != Role::Other) shape.parts.push_back({c.get(), uint8_t(role)});
  }
  shape.nodes[index].partCount = uint32_t(shape.parts.size()) - shape.nodes[index].firstPart;
  for (const auto& ch : o.children()) recordShape(*ch, int32_t(index), shape);
  shape.nodes[index].end = uint32_t(shape.nodes.size());
}

class Walker {
 public:
  Walker(const WalkOptions& options, RenderWalk& out) : options_(options), out_(out) {}

  // Every node in tree order, each with its parent's frame; what may change without a new
  // shape (transforms, enabled flags, canvas, anchor and camera settings) is read as it is now.
  void run() {
    const WalkShape& shape = out_.shape;
    std::vector<Frame>& frames = out_.frames;
    frames.resize(shape.nodes.size());
    const Frame root;
    for (uint32_t i = 0; i < shape.nodes.size();) {
      const WalkShape::Node& n = shape.nodes[i];
      if (!visit(n, n.parent < 0 ? root : frames[size_t(n.parent)], frames[i])) {
        i = n.end;  // a disabled canvas hides the subtree
      } else {
        ++i;
      }
    }
  }

 private:
  bool visit(const WalkShape::Node& n, const Frame& parent, Frame& f) {
    GameObject& o = *n.object;
    f = parent;
    f.world = compose(parent.world, o);
    f.rotation = parent.rotation + o.localRotation;
    f.scale = {parent.scale.x * o.localScale.x, parent.scale.y * o.localScale.y};

    const WalkShape::Part* parts = out_.shape.parts.data() + n.firstPart;
    // A canvas on the object itself applies to its own pictures; a disabled one hides them all.
    for (uint32_t i = 0; i < n.partCount; ++i) {
      const Behaviour& c = *parts[i].component;
      if (c.isDestroyed()) continue;
      const auto role = Role(parts[i].role);
      if (role == Role::Canvas) {
        if (!c.enabled()) return false;
        const auto& canvas = static_cast<const Canvas&>(c);
        f.canvasLayer = canvas.sortingOrder;
        f.overlay = canvas.space == CanvasSpace::ScreenOverlay;
      } else if (role == Role::Anchor && c.enabled()) {
        f.anchor = static_cast<const Anchor&>(c).edge;
      } else if (role == Role::Camera && out_.camera == nullptr && c.enabled()) {
        out_.camera = static_cast<Camera*>(parts[i].component);
      }
    }
    bool hasPicture = false;
    Behaviour* collider = nullptr;
    for (uint32_t i = 0; i < n.partCount; ++i) {
      Behaviour* c = parts[i].component;
      if (c->isDestroyed() || !c->enabled()) continue;
      switch (Role(parts[i].role)) {
        case Role::Sprite:
          push(Renderable::Kind::Sprite, static_cast<const SpriteRenderer&>(*c).sortingOrder, false, c, o, f);
          break;
        case Role::Image:
          if (!options_.hitTargetsOnly || static_cast<const Image&>(*c).raycastTarget) {
            push(Renderable::Kind::Image, f.canvasLayer, f.overlay, c, o, f);
          }
          break;
        case Role::Text:
          if (!options_.hitTargetsOnly) push(Renderable::Kind::Text, f.canvasLayer, f.overlay, c, o, f);
          break;
        case Role::Collider:
          if (collider == nullptr) collider = c;
          continue;
        default:
          continue;
      }
      hasPicture = true;
    }
    if (options_.colliderOnlyObjects && collider != nullptr && !hasPicture) {
      push(Renderable::Kind::Collider, f.canvasLayer, f.overlay, collider, o, f);
    }
    return true;
  }

  void push(Renderable::Kind kind, int layer, bool overlay, Behaviour* component, GameObject& o, const Frame& f) {
    Renderable& r = out_.items.emplace_back();
    r.kind = kind;
    r.layer = layer;
    r.overlay = overlay;
    r.component = component;
    r.object = &o;
    r.world = f.world;
    r.rotation = f.rotation;
    r.scale = f.scale;
    r.anchor = f.anchor;
  }

  const WalkOptions& options_;
  RenderWalk& out_;
};

// Stable order by layer key. Screens use a handful of distinct keys, so a counting pass per
// key is linear; many distinct keys fall back to a sort of (key, position) pairs.
void orderByLayer(const std::vector<Renderable>& in, std::vector<uint32_t>& order) {
  const size_t n = in.size();
  order.resize(n);
  bool sorted = true;
  for (size_t i = 1; i < n && sorted; ++i) sorted = in[i].layer >= in[i - 1].layer;
  if (sorted) {
    for (size_t i = 0; i < n; ++i) order[i] = uint32_t(i);
    return;
  }
  constexpr size_t kMaxKeys = 64;
  int keys[kMaxKeys];
  size_t keyCount = 0;
  for (const auto& r : in) {
    if (keyCount > 0 && keys[keyCount - 1] == r.layer) continue;
    if (std::find(keys, keys + keyCount, r.layer) != keys + keyCount) continue;
    if (keyCount == kMaxKeys) {
      std::vector<std::pair<int64_t, uint32_t>> pairs(n);
      for (size_t i = 0; i < n; ++i) pairs[i] = {int64_t(in[i].layer), uint32_t(i)};
      std::sort(pairs.begin(), pairs.end());
      for (size_t i = 0; i < n; ++i) order[i] = pairs[i].second;
      return;
    }
    keys[keyCount++] = r.layer;
  }
  std::sort(keys, keys + keyCount);
  auto slot = [&](int layer) { return size_t(std::lower_bound(keys, keys + keyCount, layer) - keys); };
  size_t start[kMaxKeys + 1] = {};
  int lastLayer = in[0].layer;
  size_t last = slot(lastLayer);
  for (const auto& r : in) {
    if (r.layer != lastLayer) last = slot(lastLayer = r.layer);
    ++start[last + 1];
  }
  for (size_t k = 1; k <= keyCount; ++k) start[k] += start[k - 1];
  lastLayer = in[0].layer;
  last = slot(lastLayer);
  for (size_t i = 0; i < n; ++i) {
    if (in[i].layer != lastLayer) last = slot(lastLayer = in[i].layer);
    order[start[last]++] = uint32_t(i);
  }
}

}  // namespace

void collectRenderables(const Engine& engine, const WalkOptions& options, RenderWalk& out) {
  out.items.clear();
  out.camera = nullptr;
  WalkShape& shape = out.shape;
  if (shape.engine != &engine || shape.structure != engine.structureVersion() ||
      shape.activation != engine.activationVersion()) {
    shape.nodes.clear();
    shape.parts.clear();
    for (GameObject* r : engine.roots()) recordShape(*r, -1, shape);
    shape.engine = &engine;
    shape.structure = engine.structureVersion();
    shape.activation = engine.activationVersion();
  }
  Walker walker(options, out);
  walker.run();
  orderByLayer(out.items, out.order);
}

}  // namespace engine
