#pragma once
// Which parts of an area later opaque polygons paint over, in square tiles: a polygon's pixels in
// a tile that a later opaque polygon fills completely need not be drawn at all.
#include <cstdint>
#include <vector>

#include "apps/desktop/span_fill.h"
#include "engine/core/math.h"

namespace desktop {

class CoverGrid {
 public:
  static constexpr int kTile = 16;

  // Starts over on area (nothing covered).
  void reset(const PixelRect& area);
  // The polygon numbered index (numbers rising in drawing order), opaque, with these pixel
  // bounds, covers the tiles whose every pixel it fills.
  void cover(const std::vector<engine::Vec2>& points, const PixelRect& bounds, int index);
  // Whether every tile that r touches is covered by a polygon drawn after index.
  [[nodiscard]] bool hidden(const PixelRect& r, int index) const;
  // Appends the parts of r (inside the area) that no polygon drawn after index covers.
  void visible(const PixelRect& r, int index, std::vector<PixelRect>& out) const;

 private:
  [[nodiscard]] PixelRect tile(int column, int row) const;
  // Convex and simple (a triangle fan around any of its points would draw it).
  static bool isConvex(const std::vector<engine::Vec2>& points);
  // The leftmost and rightmost points where the outline crosses the line at y; false if none.
  static bool span(const std::vector<engine::Vec2>& points, float y, float& left, float& right);
  [[nodiscard]] int coveredAfter(int column, int row) const { return last_[row * columns_ + column]; }

  PixelRect area_;
  int columns_ = 0, rows_ = 0;
  std::vector<int> last_;  // per tile: the last polygon covering it, -1 for none
};

}  // namespace desktop
