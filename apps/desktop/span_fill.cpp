#include "apps/desktop/span_fill.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// std::ceil to an int, without the library call (x86-64 has no rounding instruction before
// SSE4.1); values beyond a billion, and NaN, are held there.
int ceilToInt(float v) {
  if (!(v > -1e9f)) return -1000000000;
  if (!(v < 1e9f)) return 1000000000;
  const int i = static_cast<int>(v);
  return i + (static_cast<float>(i) < v ? 1 : 0);
}

}  // namespace

bool coversRect(const std::vector<engine::Vec2>& points, const PixelRect& r) {
  const size_t n = points.size();
  if (n < 3 || r.w <= 0 || r.h <= 0) return false;
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  int side = 0;  // +1 or -1 once known: which side of every edge the inside is
  for (size_t i = 0; i < n; ++i) {
    const engine::Vec2 a = points[i], b = points[(i + 1) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float length2 = ex * ex + ey * ey;
    if (length2 == 0) continue;  // a repeated point
    for (const engine::Vec2& c : corners) {
      // Signed distance times the edge's length; the corner must be clearly off the edge's line.
      const float cross = ex * (c.y - a.y) - ey * (c.x - a.x);
      if (cross * cross <= 1e-6f * length2) return false;
      const int s = cross > 0 ? 1 : -1;
      if (side == 0) side = s;
      if (s != side) return false;
    }
  }
  return side != 0;
}

void SpanFiller::fill(const std::vector<engine::Vec2>& points, const PixelRect& clip,
                      std::vector<PixelRect>& out) {
  const size_t n = points.size();
  if (n < 3 || clip.w <= 0 || clip.h <= 0) return;
  std::vector<Edge>& edges = edges_;
  edges.clear();
  for (size_t i = 0; i < n; ++i) {
    const engine::Vec2 a = points[i], b = points[(i + 1) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return;
    if (a.y == b.y) continue;
    const bool down = a.y < b.y;
    edges.push_back({down ? a.y : b.y, down ? b.y : a.y, a.x, a.y, (b.x - a.x) / (b.y - a.y), down ? 1 : -1});
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.top < r.top; });
  float bottom = edges[0].bottom;
  for (const Edge& e : edges) bottom = std::max(bottom, e.bottom);
  // Rows whose centre y + 0.5 lies in [top, bottom).
  const int firstRow = std::max(clip.y, ceilToInt(edges[0].top - 0.5f));
  const int endRow = std::min(clip.y + clip.h, ceilToInt(bottom - 0.5f));
  const int clipRight = clip.x + clip.w;

  std::vector<Crossing>& crossings = crossings_;
  std::vector<const Edge*>& active = active_;
  active.clear();
  size_t nextEdge = 0;
  std::vector<PixelRect>& open = open_;  // the previous row's runs, still growing downward
  std::vector<PixelRect>& row = row_;
  open.clear();
  auto flushOpen = [&] {
    out.insert(out.end(), open.begin(), open.end());
    open.clear();
  };
  for (int y = firstRow; y < endRow; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    while (nextEdge < edges.size() && edges[nextEdge].top <= cy) active.push_back(&edges[nextEdge++]);
    // Half-open in y, so a vertex shared by two edges counts once.
    std::erase_if(active, [cy](const Edge* e) { return e->bottom <= cy; });
    crossings.clear();
    bool upright = true;  // every active edge vertical
    for (const Edge* e : active) {
      if (cy >= e->top) crossings.push_back({e->x0 + (cy - e->y0) * e->slope, e->winding});
      upright = upright && e->slope == 0;
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    // Non-zero winding: the union of the fan's triangles for a star-shaped polygon.
    row.clear();
    int winding = 0;
    float start = 0;
    for (const Crossing& c : crossings) {
      const int before = winding;
      winding += c.winding;
      if (before == 0 && winding != 0) {
        start = c.x;
      } else if (before != 0 && winding == 0) {
        // Pixels whose centre x + 0.5 lies in [start, c.x).
        const int x0 = std::max(clip.x, ceilToInt(start - 0.5f));
        const int x1 = std::min(clipRight, ceilToInt(c.x - 0.5f));
        if (x1 > x0) {
          if (!row.empty() && row.back().x + row.back().w >= x0) {
            row.back().w = std::max(row.back().x + row.back().w, x1) - row.back().x;
          } else {
            row.push_back({x0, y, x1 - x0, 1});
          }
        }
      }
    }
    // Same runs as the row above: those rectangles grow by a row.
    bool same = row.size() == open.size();
    for (size_t i = 0; same && i < row.size(); ++i) same = row[i].x == open[i].x && row[i].w == open[i].w;
    if (same && !open.empty()) {
      for (PixelRect& r : open) ++r.h;
    } else {
      flushOpen();
      open = row;
    }
    // Between vertical edges the rows below are the same until an edge starts or ends.
    if (upright && !open.empty()) {
      float until = nextEdge < edges.size() ? edges[nextEdge].top : bottom;
      for (const Edge* e : active) until = std::min(until, e->bottom);
      const int last = std::min(endRow, ceilToInt(until - 0.5f)) - 1;  // the last row with cy < until
      if (last > y) {
        for (PixelRect& r : open) r.h += last - y;
        y = last;
      }
    }
  }
  flushOpen();
}

}  // namespace desktop
