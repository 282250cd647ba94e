#pragma once
// Trigger colliders: a 2D box (meets only 2D boxes) and a 3D box (meets only 3D boxes).
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Behaviour {
 public:
  Vec2 size{100, 100};  // local units, before the object's scale
  Vec2 offset;
  bool isTrigger = true;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  // Corners in world space (counter-clockwise from bottom-left).
  [[nodiscard]] std::array<Vec2, 4> worldCorners() const;
  [[nodiscard]] bool containsWorldPoint(Vec2 p) const;
  [[nodiscard]] bool overlaps(const Collider2D& other) const;  // separating axis test
  [[nodiscard]] Rect worldBounds() const;                      // axis-aligned, y up
};

class Collider3D : public Behaviour {
 public:
  Vec3 size{100, 100, 100};
  Vec3 center;
  bool isTrigger = true;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  [[nodiscard]] bool overlaps(const Collider3D& other) const;  // axis-aligned in world space
};

}  // namespace engine
