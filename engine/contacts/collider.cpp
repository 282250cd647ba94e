#include "engine/contacts/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine {

const TypeInfo& Collider2D::reflect() {
  // Built on the first call and shared afterwards, so its address stays the same; the physics
  // system tells collider kinds apart by comparing these addresses.
  static const TypeInfo info = TypeBuilder<Collider2D>("BoxCollider2D")
                                   .field("size", &Collider2D::size)
                                   .field("offset", &Collider2D::offset)
                                   .field("isTrigger", &Collider2D::isTrigger)
                                   .build();
  return info;
}

const TypeInfo& Collider3D::reflect() {
  static const TypeInfo info = TypeBuilder<Collider3D>("BoxCollider")
                                   .field("size", &Collider3D::size)
                                   .field("center", &Collider3D::center)
                                   .field("isTrigger", &Collider3D::isTrigger)
                                   .build();
  return info;
}

// The four corners taken up the tree together: at each object on the way the same steps as
// GameObject::transformPoint (scale, turn, move), so each corner is exactly where it puts it,
// with one walk and one turn per object instead of four.
std::array<Vec2, 4> Collider2D::worldCorners() const {
  const Vec2 h{size.x / 2, size.y / 2};
  // With size 100 x 50 and offset (10, 0), x runs from -40 to 60 and y from -25 to 25 before any
  // object is applied.
  std::array<Vec2, 4> c = {Vec2{offset.x - h.x, offset.y - h.y}, Vec2{offset.x + h.x, offset.y - h.y},
                           Vec2{offset.x + h.x, offset.y + h.y}, Vec2{offset.x - h.x, offset.y + h.y}};
  constexpr float kDegToRad = 3.14159265358979f / 180.f;
  for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    const float r = o->localRotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    for (Vec2& p : c) {
      const Vec2 scaled{p.x * o->localScale.x, p.y * o->localScale.y};
      const Vec2 turned{scaled.x * cs - scaled.y * sn, scaled.x * sn + scaled.y * cs};
      p = turned + o->localPosition.xy();
    }
  }
  return c;
}

namespace {
float cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

bool separated(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  for (int i = 0; i < 4; ++i) {
    const Vec2 e = a[(i + 1) % 4] - a[i];
    // The normal is not made unit length: both boxes are projected on the same axis, so its length
    // scales both ranges alike.
    const Vec2 axis{-e.y, e.x};
    float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
    for (const auto& p : a) {
      const float d = p.x * axis.x + p.y * axis.y;
      minA = std::min(minA, d);
      maxA = std::max(maxA, d);
    }
    for (const auto& p : b) {
      const float d = p.x * axis.x + p.y * axis.y;
      minB = std::min(minB, d);
      maxB = std::max(maxB, d);
    }
    // Strict comparisons: ranges that only touch, such as 0 to 5 and 5 to 9, do not separate the
    // boxes.
    if (maxA < minB || maxB < minA) return true;
  }
  return false;
}
}  // namespace

bool Collider2D::containsWorldPoint(Vec2 p) const {
  const auto c = worldCorners();
  // Inside when on the same side of every edge (either winding, for mirrored scales).
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const float s = cross(c[(i + 1) % 4] - c[i], p - c[i]);
    // Exactly on an edge's line there is no side to compare, so a point on the border counts as
    // inside.
    if (s == 0) continue;
    const int si = s > 0 ? 1 : -1;
    if (sign == 0) sign = si;
    if (si != sign) return false;
  }
  return true;
}

bool Collider2D::overlaps(const Collider2D& other) const {
  const auto a = worldCorners(), b = other.worldCorners();
  // Each call tries only the first box's normals, and a turned box may be apart from the other
  // along its own normals alone.
  return !separated(a, b) && !separated(b, a);
}

Rect Collider2D::worldBounds() const {
  const auto c = worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Collider3D::overlaps(const Collider3D& other) const {
  auto box = [](const Collider3D& c, Vec3& lo, Vec3& hi) {
    const GameObject& o = c.gameObject();
    const Vec3 s = o.lossyScale();
    const Vec3 p = o.position() + Vec3{c.center.x * s.x, c.center.y * s.y, c.center.z * s.z};
    const Vec3 h{std::fabs(c.size.x * s.x) / 2, std::fabs(c.size.y * s.y) / 2, std::fabs(c.size.z * s.z) / 2};
    lo = p - h;
    hi = p + h;
  };
  Vec3 alo, ahi, blo, bhi;
  box(*this, alo, ahi);
  box(other, blo, bhi);
  return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z &&
         blo.z <= ahi.z;
}

}  // namespace engine
