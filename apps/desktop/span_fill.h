#pragma once
// Scan conversion of fan polygons into pixel rows, for renderers without fast triangles
// (SDL's software renderer tests every pixel of each triangle's bounding box).
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/pixel_box.h"

namespace desktop {

using PixelRect = engine::PixelBox;

// Whether fill() would produce every pixel of r for this polygon: r's corners lie strictly on the
// inner side of every edge (then each pixel centre of r has a non-zero winding number), so whatever
// was drawn under r before an opaque polygon is hidden by it. False when unsure.
[[nodiscard]] bool coversRect(const std::vector<engine::Vec2>& points, const PixelRect& r);

// Keeps its working storage between polygons.
class SpanFiller {
 public:
  // The pixels whose centres lie inside the polygon (a fan around points[0]: convex or star-shaped),
  // as rectangles: one per run of a row, runs that repeat on the rows below merged into one.
  // Appends to out; only pixels inside clip are produced.
  void fill(const std::vector<engine::Vec2>& points, const PixelRect& clip, std::vector<PixelRect>& out);

 private:
  struct Edge {
    float top, bottom;  // y range, half-open
    float x0, y0;       // a point on the edge
    float slope;        // dx/dy
    int winding;        // +1 downward, -1 upward
  };
  struct Crossing {
    float x;
    int winding;
  };
  std::vector<Edge> edges_;
  std::vector<const Edge*> active_;
  std::vector<Crossing> crossings_;
  std::vector<PixelRect> open_, row_;
};

}  // namespace desktop
