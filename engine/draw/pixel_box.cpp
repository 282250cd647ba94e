#include "engine/draw/pixel_box.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelBox unite(const PixelBox& a, const PixelBox& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const PixelBox& a, const PixelBox& b) {
  return !intersect(a, b).empty();
}

PixelBox viewportPixels(const Rect& v) {
  const int x0 = static_cast<int>(std::floor(v.x)), y0 = static_cast<int>(std::floor(v.y));
  return {x0, y0, static_cast<int>(std::ceil(v.x + v.w)) - x0, static_cast<int>(std::ceil(v.y + v.h)) - y0};
}

}  // namespace engine
