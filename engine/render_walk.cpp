/*
 * Flattens the tree of shown objects into one sorted list of pictures. collectRenderables starts a
 * Walker at each engine root; visit goes depth first, deriving a Frame (transform, rotation,
 * scale, canvas settings) from the parent's and handing it down to the children. Each enabled
 * picture component becomes one Renderable numbered in visit order, and the finished list is
 * ordered by layer, then by that number. Affine::invert maps a world point back to local
 * coordinates.
 */
#include "engine/render_walk.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace engine {

// Takes the translation off, then solves the 2x2 system. With a = d = 2, b = c = 0, tx = 10 and ty
// = 0, world (14, 6) becomes (4, 6), det is 4 and the result is (2, 3). A zero scale on either
// axis makes det 0, and a default Vec2 is returned.
Vec2 Affine::invert(Vec2 world) const {
  const float det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return {};
  const float x = world.x - tx, y = world.y - ty;
  return {(d * x - c * y) / det, (-b * x + a * y) / det};
}

namespace {

enum class Role : uint8_t { Other, Image, Text, Sprite, Canvas, Collider };

// By reflection table, so a class built on one of these (with it as its table's base) counts too.
Role roleOf(const Behaviour& b) {
  // Tables are compared by address; the walk below starts at the component's own class, so the
  // nearest match wins.
  static const TypeInfo* const image = &Image::reflect();
  static const TypeInfo* const text = &Text::reflect();
  static const TypeInfo* const sprite = &SpriteRenderer::reflect();
  static const TypeInfo* const canvas = &Canvas::reflect();
  static const TypeInfo* const collider = &Collider2D::reflect();
  for (const TypeInfo* t = &b.typeInfo(); t != nullptr; t = t->base) {
    if (t == image) return Role::Image;
    if (t == text) return Role::Text;
    if (t == sprite) return Role::Sprite;
    if (t == canvas) return Role::Canvas;
    if (t == collider) return Role::Collider;
  }
  return Role::Other;
}

// Scales, rotates, then translates, with the parent applied on top: x' = a*x + c*y + tx, y' = b*x
// + d*y + ty. A 90 degree turn with scale (2, 1) gives b = 2, c = -1 and a, d near 0.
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

struct Frame {
  Affine world;
  float rotation = 0;
  Vec2 scale{1, 1};
  int canvasLayer = 0;
  bool underCanvas = false;
  bool overlay = false;
};

class Walker {
 public:
  Walker(const WalkOptions& options, std::vector<Renderable>& out) : options_(options), out_(out) {}

  void visit(GameObject& o, const Frame& parent) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    // A copy, so a canvas found here affects this object's subtree but not its siblings.
    Frame f = parent;
    f.world = compose(parent.world, o);
    f.rotation = parent.rotation + o.localRotation;
    f.scale = {parent.scale.x * o.localScale.x, parent.scale.y * o.localScale.y};

    // A canvas on the object itself applies to its own pictures; a disabled one hides them all.
    bool hasPicture = false;
    Behaviour* collider = nullptr;
    // Canvas first, in its own pass: it may follow the pictures in the component list, yet they
    // need its layer.
    for (const auto& c : o.components()) {
      const Role role = roleOf(*c);
      if (role != Role::Canvas || c->isDestroyed()) continue;
      if (!c->enabled()) return;
      const auto& canvas = static_cast<const Canvas&>(*c);
      f.canvasLayer = canvas.sortingOrder;
      f.underCanvas = true;
      f.overlay = canvas.space == CanvasSpace::ScreenOverlay;
      break;
    }
    for (const auto& c : o.components()) {
      if (c->isDestroyed()) continue;
      const Role role = roleOf(*c);
      if (role == Role::Other || role == Role::Canvas) continue;
      if (role == Role::Collider) {
        // Only remembered for now, since a picture that rules it out may still follow.
        if (collider == nullptr && c->enabled()) collider = c.get();
        continue;
      }
      if (!c->enabled()) continue;
      hasPicture = true;
      Renderable r;
      if (role == Role::Sprite) {
        r.kind = Renderable::Kind::Sprite;
        r.layer = static_cast<const SpriteRenderer&>(*c).sortingOrder;
        r.overlay = false;
      } else {
        r.kind = role == Role::Image ? Renderable::Kind::Image : Renderable::Kind::Text;
        r.layer = f.canvasLayer;
        r.overlay = f.overlay;
      }
      push(r, c.get(), o, f);
    }
    if (options_.colliderOnlyObjects && collider != nullptr && !hasPicture) {
      Renderable r;
      r.kind = Renderable::Kind::Collider;
      r.layer = f.canvasLayer;
      r.overlay = f.overlay;
      push(r, collider, o, f);
    }
    for (const auto& ch : o.children()) visit(*ch, f);
  }

 private:
  void push(Renderable& r, Behaviour* component, GameObject& o, const Frame& f) {
    r.sequence = uint32_t(out_.size());
    r.component = component;
    r.object = &o;
    r.world = f.world;
    r.rotation = f.rotation;
    r.scale = f.scale;
    out_.push_back(r);
  }

  const WalkOptions& options_;
  std::vector<Renderable>& out_;
};

}  // namespace

void collectRenderables(const Engine& engine, const WalkOptions& options, std::vector<Renderable>& out) {
  out.clear();
  Walker walker(options, out);
  const Frame root;
  for (GameObject* r : engine.roots()) walker.visit(*r, root);
  // Sequences are unique, so ties within a layer keep visit order although std::sort is not
  // stable.
  auto before = [](const Renderable& x, const Renderable& y) {
    return x.layer != y.layer ? x.layer < y.layer : x.sequence < y.sequence;
  };
  if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
}

}  // namespace engine
