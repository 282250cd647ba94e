#pragma once
// A rectangle of whole pixels on the screen, as the front ends track what a frame paints again.
#include "engine/core/math.h"

namespace engine {

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
  [[nodiscard]] long area() const { return empty() ? 0 : static_cast<long>(w) * h; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The smallest box holding both (an empty one holds nothing).
[[nodiscard]] PixelBox unite(const PixelBox& a, const PixelBox& b);
// What both cover; empty when they do not meet.
[[nodiscard]] PixelBox intersect(const PixelBox& a, const PixelBox& b);
[[nodiscard]] bool overlaps(const PixelBox& a, const PixelBox& b);
// The whole pixels a viewport touches.
[[nodiscard]] PixelBox viewportPixels(const Rect& v);

}  // namespace engine
