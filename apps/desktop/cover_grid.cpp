#include "apps/desktop/cover_grid.h"

#include <algorithm>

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
  for (int row = r0; row < r1; ++row) {
    // What every edge keeps inside is convex: the covered tiles of a row are one run.
    int first = c0;
    while (first < c1 && !coversRect(points, tile(first, row))) ++first;
    if (first == c1) continue;
    int last = c1 - 1;
    while (last > first && !coversRect(points, tile(last, row))) --last;
    for (int column = first; column <= last; ++column) last_[row * columns_ + column] = index;
  }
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
