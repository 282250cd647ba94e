#include "apps/desktop/cover_grid.h"

#include <algorithm>
#include <cmath>

namespace desktop {

void CoverGrid::reset(const PixelRect& area) {
  area_ = area;
  columns_ = area.w > 0 ? (area.w + kTile - 1) / kTile : 0;
  rows_ = area.h > 0 ? (area.h + kTile - 1) / kTile : 0;
  last_.assign(static_cast<size_t>(columns_) * rows_, -1);
}

PixelRect CoverGrid::tile(int column, int row) const {
  const int x = area_.x + column * kTile, y = area_.y + row * kTile;
  return {x, y, std::min(kTile, area_.x + area_.w - x), std::min(kTile, area_.y + area_.h - y)};
}

void CoverGrid::cover(const std::vector<engine::Vec2>& points, const PixelRect& bounds, int index) {
  // Only tiles wholly inside the bounds can be covered (the last column and row may be narrower).
  const int x0 = std::max(bounds.x, area_.x) - area_.x, y0 = std::max(bounds.y, area_.y) - area_.y;
  const int x1 = std::min(bounds.x + bounds.w, area_.x + area_.w) - area_.x;
  const int y1 = std::min(bounds.y + bounds.h, area_.y + area_.h) - area_.y;
  if (x1 <= x0 || y1 <= y0) return;
  const int c0 = (x0 + kTile - 1) / kTile, r0 = (y0 + kTile - 1) / kTile;
  const int c1 = x1 == area_.w ? columns_ : x1 / kTile, r1 = y1 == area_.h ? rows_ : y1 / kTile;
  const bool convex = isConvex(points);
  // Where the outline crosses a tile row's top and bottom lines: a tile outside the span both
  // lines share is not covered, so the search for covered ones starts inside it.
  float topLeft = 0, topRight = 0;
  bool topCrossed = span(points, static_cast<float>(area_.y + r0 * kTile), topLeft, topRight);
  for (int row = r0; row < r1; ++row) {
    const PixelRect band = tile(0, row);
    float bottomLeft = 0, bottomRight = 0;
    const bool bottomCrossed = span(points, static_cast<float>(band.y + band.h), bottomLeft, bottomRight);
    const bool crossed = topCrossed && bottomCrossed;
    const float left = std::max(topLeft, bottomLeft), right = std::min(topRight, bottomRight);
    topCrossed = bottomCrossed;
    topLeft = bottomLeft;
    topRight = bottomRight;
    if (!crossed || right <= left) continue;
    if (convex) {
      // Inside a convex polygon a tile whose corners are is inside it, and so are its pixels' centres.
      constexpr float kMargin = 0.01f;
      int column = std::max(c0, static_cast<int>(std::ceil((left + kMargin - area_.x) / kTile)));
      for (; column < c1; ++column) {
        const PixelRect t = tile(column, row);
        if (static_cast<float>(t.x + t.w) > right - kMargin) break;
        last_[row * columns_ + column] = index;
      }
      continue;
    }
    // What every edge keeps inside is convex: the covered tiles of a row are one run.
    int first = std::max(c0, static_cast<int>(std::ceil((left - area_.x) / kTile)));
    int end = std::min(c1, static_cast<int>(std::floor((right - area_.x) / kTile)) + 1);
    while (first < end && !coversRect(points, tile(first, row))) ++first;
    if (first >= end) continue;
    int lastColumn = end - 1;
    while (lastColumn > first && !coversRect(points, tile(lastColumn, row))) --lastColumn;
    for (int column = first; column <= lastColumn; ++column) last_[row * columns_ + column] = index;
  }
}

bool CoverGrid::isConvex(const std::vector<engine::Vec2>& points) {
  // Every turn the same way, and x and y each turn back only twice (else a star that winds twice).
  const size_t n = points.size();
  int turn = 0, xFlips = 0, yFlips = 0;
  float lastDx = 0, lastDy = 0, firstDx = 0, firstDy = 0;
  bool started = false;
  engine::Vec2 lastEdge{};
  for (size_t i = 0; i <= n; ++i) {
    const engine::Vec2 a = points[i % n], b = points[(i + 1) % n];
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
    const engine::Vec2 e{b.x - a.x, b.y - a.y};
    if (e.x == 0 && e.y == 0) continue;  // a repeated point
    if (started) {
      const float cross = lastEdge.x * e.y - lastEdge.y * e.x;
      const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
      if (s != 0) {
        if (turn != 0 && s != turn) return false;
        turn = s;
      }
    }
    if (i < n) {
      if (e.x != 0) {
        if (lastDx != 0 && (e.x > 0) != (lastDx > 0)) ++xFlips;
        if (firstDx == 0) firstDx = e.x;
        lastDx = e.x;
      }
      if (e.y != 0) {
        if (lastDy != 0 && (e.y > 0) != (lastDy > 0)) ++yFlips;
        if (firstDy == 0) firstDy = e.y;
        lastDy = e.y;
      }
    }
    lastEdge = e;
    started = true;
  }
  // The flips across the closing point, from the last edge back to the first.
  if (lastDx != 0 && firstDx != 0 && (lastDx > 0) != (firstDx > 0)) ++xFlips;
  if (lastDy != 0 && firstDy != 0 && (lastDy > 0) != (firstDy > 0)) ++yFlips;
  return turn != 0 && xFlips <= 2 && yFlips <= 2;
}

bool CoverGrid::span(const std::vector<engine::Vec2>& points, float y, float& left, float& right) {
  bool any = false;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    const engine::Vec2 a = points[i], b = points[(i + 1) % n];
    if ((a.y <= y) == (b.y <= y)) continue;  // not crossing y (a level edge never does)
    const float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (!any) left = right = x;
    left = std::min(left, x);
    right = std::max(right, x);
    any = true;
  }
  return any;
}

bool CoverGrid::hidden(const PixelRect& r, int index) const {
  const int x0 = std::max(r.x, area_.x) - area_.x, y0 = std::max(r.y, area_.y) - area_.y;
  const int x1 = std::min(r.x + r.w, area_.x + area_.w) - area_.x;
  const int y1 = std::min(r.y + r.h, area_.y + area_.h) - area_.y;
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of it is in the area
  for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row) {
    for (int column = x0 / kTile; column <= (x1 - 1) / kTile; ++column) {
      if (coveredAfter(column, row) <= index) return false;
    }
  }
  return true;
}

void CoverGrid::visible(const PixelRect& r, int index, std::vector<PixelRect>& out) const {
  const int x0 = std::max(r.x, area_.x) - area_.x, y0 = std::max(r.y, area_.y) - area_.y;
  const int x1 = std::min(r.x + r.w, area_.x + area_.w) - area_.x;
  const int y1 = std::min(r.y + r.h, area_.y + area_.h) - area_.y;
  if (x1 <= x0 || y1 <= y0) return;
  const int c0 = x0 / kTile, c1 = (x1 - 1) / kTile;
  const size_t start = out.size();
  for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row) {
    const int top = std::max(y0, row * kTile), bottom = std::min(y1, (row + 1) * kTile);
    const size_t rowStart = out.size();
    for (int column = c0; column <= c1;) {
      if (coveredAfter(column, row) > index) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end <= c1 && coveredAfter(end, row) <= index) ++end;
      const int left = std::max(x0, column * kTile), right = std::min(x1, end * kTile);
      out.push_back({area_.x + left, area_.y + top, right - left, bottom - top});
      column = end;
    }
    // A band cut the same way as the one above it extends it.
    const size_t count = out.size() - rowStart;
    if (rowStart >= start + count && count > 0) {
      const size_t above = rowStart - count;
      bool same = true;
      for (size_t k = 0; same && k < count; ++k) {
        const PixelRect &a = out[above + k], &b = out[rowStart + k];
        same = a.x == b.x && a.w == b.w && a.y + a.h == b.y;
      }
      if (same) {
        for (size_t k = 0; k < count; ++k) out[above + k].h += out[rowStart + k].h;
        out.resize(rowStart);
      }
    }
  }
}

}  // namespace desktop
