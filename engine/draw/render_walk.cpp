#include "engine/draw/render_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// A float's bits, so keys compare exactly (NaN with NaN, 0 apart from -0).
uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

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
  return {p.a * l.a + p.c * l.b, p.b * l.a + p.d * l.b,          p.a * l.c + p.c * l.d,
          p.b * l.c + p.d * l.d, p.a * l.tx + p.c * l.ty + p.tx, p.b * l.tx + p.d * l.ty + p.ty};
}

using Frame = WalkFrame;

bool isSetting(Role role) {
  return role == Role::Canvas || role == Role::Anchor || role == Role::Camera;
}

// What a hit test can hit as it is now, or needs to find (the main camera).
bool isTargetOrCamera(const Behaviour& b, Role role) {
  if (role == Role::Image) return static_cast<const Image&>(b).raycastTarget;
  return role == Role::Sprite || role == Role::Collider || role == Role::Camera;
}

// Records the shape: the objects and their components that a walk looks at, each object's
// canvas, anchor and camera first (they apply to all of its pictures), the rest in component
// order. targetsOnly (a hit test's shape): subtrees with no raycast-target image, sprite,
// collider or camera are left out, as nothing in them can be hit. Returns whether the object
// was kept.
bool recordShape(GameObject& o, int32_t parent, bool targetsOnly, WalkShape& shape) {
  if (o.isDestroyed()) return false;
  const auto index = uint32_t(shape.nodes.size());
  const auto firstPart = uint32_t(shape.parts.size());
  shape.nodes.push_back({&o, parent, 0, firstPart, 0});
  bool needed = !targetsOnly;
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : o.components()) {
      const Role role = roleOf(*c);
      if (role == Role::Other || isSetting(role) != (pass == 0)) continue;
      shape.parts.push_back({c.get(), uint8_t(role)});
      if (!targetsOnly) continue;
      if (isTargetOrCamera(*c, role)) {
        needed = true;
      } else if (role == Role::Image) {
        shape.quietImages.push_back(c.get());
      }
    }
  }
  shape.nodes[index].partCount = uint32_t(shape.parts.size()) - firstPart;
  for (const auto& ch : o.children()) needed = recordShape(*ch, int32_t(index), targetsOnly, shape) || needed;
  if (!needed) {  // nothing below was kept either
    shape.nodes.resize(index);
    shape.parts.resize(firstPart);
    return false;
  }
  shape.nodes[index].end = uint32_t(shape.nodes.size());
  return true;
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
      if (n.object->isDestroyed() || !n.object->activeInHierarchy() ||
          !visit(i, n, n.parent < 0 ? root : frames[size_t(n.parent)], frames[i])) {
        i = n.end;  // a hidden object, or a disabled canvas, hides the subtree
      } else {
        ++i;
      }
    }
  }

 private:
  // The node's world transform as of now: the kept one while neither its local transform nor
  // its parent's changed (a parent is visited before its children).
  const WalkTransform& transformOf(uint32_t index, const WalkShape::Node& n) {
    const GameObject& o = *n.object;
    WalkTransform& t = out_.transforms[index];
    const WalkTransform::Key key{bitsOf(o.localPosition.x), bitsOf(o.localPosition.y),
                                 bitsOf(o.localRotation), bitsOf(o.localScale.x), bitsOf(o.localScale.y)};
    const WalkTransform* parent = n.parent < 0 ? nullptr : &out_.transforms[size_t(n.parent)];
    const uint64_t parentVersion = parent == nullptr ? 0 : parent->version;
    if (t.version != 0 && t.parentVersion == parentVersion && t.key == key) return t;
    const WalkTransform& p = parent == nullptr ? root_ : *parent;
    t.world = compose(p.world, o);
    t.rotation = p.rotation + o.localRotation;
    t.scale = {p.scale.x * o.localScale.x, p.scale.y * o.localScale.y};
    t.key = key;
    t.parentVersion = parentVersion;
    t.version = ++out_.composed;
    return t;
  }

  bool visit(uint32_t index, const WalkShape::Node& n, const Frame& parent, Frame& f) {
    GameObject& o = *n.object;
    f = parent;
    const WalkTransform& t = transformOf(index, n);

    const WalkShape::Part* parts = out_.shape.parts.data() + n.firstPart;
    bool hasPicture = false;
    Behaviour* collider = nullptr;
    const size_t firstItem = out_.items.size();
    // The canvas, anchor and camera come first: a canvas on the object itself applies to its
    // own pictures, and a disabled one hides them all.
    for (uint32_t i = 0; i < n.partCount; ++i) {
      Behaviour* c = parts[i].component;
      if (c->isDestroyed()) continue;
      switch (Role(parts[i].role)) {
        case Role::Canvas: {
          if (!c->enabled()) return false;
          const auto& canvas = static_cast<const Canvas&>(*c);
          f.canvasLayer = canvas.sortingOrder;
          f.overlay = canvas.space == CanvasSpace::ScreenOverlay;
          continue;
        }
        case Role::Anchor:
          if (c->enabled()) f.anchor = static_cast<const Anchor&>(*c).edge;
          continue;
        case Role::Camera:
          if (out_.camera == nullptr && c->enabled()) out_.camera = static_cast<Camera*>(c);
          continue;
        case Role::Sprite:
          if (!c->enabled()) continue;
          push(Renderable::Kind::Sprite, static_cast<const SpriteRenderer&>(*c).sortingOrder, false, c, o, f,
               t);
          break;
        case Role::Image:
          if (!c->enabled()) continue;
          if (!options_.hitTargetsOnly || static_cast<const Image&>(*c).raycastTarget) {
            push(Renderable::Kind::Image, f.canvasLayer, f.overlay, c, o, f, t);
          }
          break;
        case Role::Text:
          if (!c->enabled()) continue;
          if (!options_.hitTargetsOnly) push(Renderable::Kind::Text, f.canvasLayer, f.overlay, c, o, f, t);
          break;
        case Role::Collider:
          if (c->enabled() && collider == nullptr) collider = c;
          continue;
        default:
          continue;
      }
      hasPicture = true;
    }
    if (options_.colliderOnlyObjects && collider != nullptr && !hasPicture) {
      push(Renderable::Kind::Collider, f.canvasLayer, f.overlay, collider, o, f, t);
    }
    if (collider != nullptr) {
      for (size_t i = firstItem; i < out_.items.size(); ++i) out_.items[i].collider = collider;
    }
    return true;
  }

  void push(Renderable::Kind kind, int layer, bool overlay, Behaviour* component, GameObject& o,
            const Frame& f, const WalkTransform& t) {
    Renderable& r = out_.items.emplace_back();
    r.kind = kind;
    r.layer = layer;
    r.overlay = overlay;
    r.component = component;
    r.object = &o;
    r.world = t.world;
    r.rotation = t.rotation;
    r.scale = t.scale;
    r.anchor = f.anchor;
  }

  const WalkOptions& options_;
  RenderWalk& out_;
  const WalkTransform root_{};  // what a root's transform is composed onto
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
  auto quietImageWoke = [&] {
    return std::any_of(shape.quietImages.begin(), shape.quietImages.end(),
                       [](const Behaviour* b) { return static_cast<const Image*>(b)->raycastTarget; });
  };
  if (shape.engine != &engine || shape.structure != engine.structureVersion() ||
      shape.targetsOnly != options.hitTargetsOnly || quietImageWoke()) {
    shape.nodes.clear();
    shape.parts.clear();
    shape.quietImages.clear();
    for (GameObject* r : engine.roots()) recordShape(*r, -1, options.hitTargetsOnly, shape);
    shape.targetsOnly = options.hitTargetsOnly;
    out.transforms.assign(shape.nodes.size(), WalkTransform{});  // new nodes: nothing kept matches them
    shape.engine = &engine;
    shape.structure = engine.structureVersion();
  }
  Walker walker(options, out);
  walker.run();
  orderByLayer(out.items, out.order);
}

}  // namespace engine
