#include "engine/draw/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw/font.h"

namespace engine {
namespace {

// Clamps first, then rounds to nearest: 0.5 becomes 127.5 and so 128.
uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Negative sizes become 0, which gives an empty picture; a new picture starts out transparent
// black.
Raster::Raster(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::array<uint8_t, 4> Raster::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Raster::clear(Color color) {
  const uint8_t c[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + static_cast<long>(i));
}

void Raster::draw(const PrimitiveBatch& batch) {
  // A batch without a font leaves the earlier one in use. The raster only holds a pointer, so the
  // font must outlive the drawing.
  if (batch.font != nullptr) font_ = batch.font;
  clear(batch.clearColor);
  for (const Primitive& p : batch.items) draw(p);
}

void Raster::draw(const Primitive& primitive) {
  if (primitive.kind == Primitive::Kind::Polygon) {
    fillPolygon(primitive.polygon.points, primitive.polygon.color);
  } else {
    drawText(primitive.text);
  }
}

// Callers must pass a position inside the picture, as the index is not checked here.
void Raster::blend(int x, int y, const float src[4]) {
  uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float a = src[3];
  if (a >= 1) {
    d[0] = toByte(src[0]);
    d[1] = toByte(src[1]);
    d[2] = toByte(src[2]);
    d[3] = 255;
    return;
  }
  // Source over, straight alpha.
  const float da = d[3] / 255.0f;
  // Half-transparent white over opaque black: outA is 0.5 + 1 * 0.5 = 1 and each channel comes to
  // 0.5, stored as 128.
  const float outA = a + da * (1 - a);
  // Both layers are fully transparent, and the division below would be by zero.
  if (outA <= 0) return;
  for (int k = 0; k < 3; ++k) {
    const float dc = d[k] / 255.0f;
    d[k] = toByte((src[k] * a + dc * da * (1 - a)) / outA);
  }
  d[3] = toByte(outA);
}

void Raster::fillPolygon(const std::vector<Vec2>& points, Color color) {
  // Five points give three triangles; fewer than three points draw nothing.
  for (size_t i = 1; i + 1 < points.size(); ++i) fillTriangle(points[0], points[i], points[i + 1], color);
}

void Raster::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  if (!(color.a > 0) || width_ == 0 || height_ == 0) return;
  // Infinite or NaN corners are dropped before the casts to int below, which are undefined for
  // them.
  for (Vec2 p : {a, b, c}) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  // Edge functions in doubles: exact enough that shared edges agree between triangles.
  double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  if (area == 0) return;
  // Swapping two corners makes the area positive, so the inside is on the same side of all three
  // edges.
  if (area < 0) std::swap(b, c);
  const Vec2 v[3] = {a, b, c};
  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // Pixels are tested at their centres, half a pixel in, hence the 0.5. The box is rounded
  // outwards and cut to the picture, so no later index can leave it.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX - 0.5f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY - 0.5f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY - 0.5f)));
  if (x0 > x1 || y0 > y1) return;
  // For each edge: E(p) = (q1 - q0) x (p - q0), inside when >= 0; on the edge itself only for one
  // of the two directions, so a shared edge is covered once. E is evaluated from exact products,
  // so its sign agrees between the two triangles sharing an edge.
  double ox[3], oy[3], dx[3], dy[3];
  bool inclusive[3];
  for (int i = 0; i < 3; ++i) {
    const Vec2 q0 = v[i], q1 = v[(i + 1) % 3];
    ox[i] = q0.x;
    oy[i] = q0.y;
    dx[i] = double(q1.x) - q0.x;
    dy[i] = double(q1.y) - q0.y;
    // Neighbouring triangles run along a shared edge in opposite directions, so just one of them
    // owns the pixels centred on it. Without this a translucent polygon would show its inner edges
    // as darker or missing lines.
    inclusive[i] = dy[i] > 0 || (dy[i] == 0 && dx[i] > 0);
  }
  auto inside = [&](int x, int y) {
    for (int i = 0; i < 3; ++i) {
      const double e = dx[i] * (y + 0.5 - oy[i]) - dy[i] * (x + 0.5 - ox[i]);
      if (!(e > 0 || (e == 0 && inclusive[i]))) return false;
    }
    return true;
  };
  const float alpha = std::min(color.a, 1.0f);
  const uint8_t opaque[4] = {toByte(color.r), toByte(color.g), toByte(color.b), 255};
  const float src[4] = {color.r, color.g, color.b, alpha};
  for (int y = y0; y <= y1; ++y) {
    // The row's span from the edges, widened by a pixel, then trimmed with the exact test.
    double lo = x0, hi = x1;
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      const double across = dx[i] * (y + 0.5 - oy[i]);
      // A level edge does not limit the columns: the whole row is on one side of it, or exactly on
      // it.
      if (dy[i] == 0) {
        empty = across < 0 || (across == 0 && !inclusive[i]);
      } else if (dy[i] > 0) {
        // Solves E = 0 for x; the 0.5 turns a centre into a column. For corners (0,0), (4,0),
        // (0,4) in row 0, the slanted edge gives 4 - 2/4 - 0.5 = 3 and the left edge -0.5, so
        // columns 0 to 3 are filled.
        hi = std::min(hi, ox[i] + across / dy[i] - 0.5);
      } else {
        lo = std::max(lo, ox[i] + across / dy[i] - 0.5);
      }
    }
    // Leaves some room for rounding, so a very thin span still reaches the exact test.
    if (empty || lo > hi + 2) continue;
    int xl = std::max(x0, static_cast<int>(std::floor(lo)) - 1);
    int xr = std::min(x1, static_cast<int>(std::ceil(hi)) + 1);
    while (xl <= xr && !inside(xl, y)) ++xl;
    while (xr >= xl && !inside(xr, y)) --xr;
    if (xl > xr) continue;
    // Opaque spans are copied without blending, with the same result as blend() gives for alpha 1.
    if (alpha >= 1) {
      uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + xl) * 4];
      for (int x = xl; x <= xr; ++x, d += 4) std::copy(opaque, opaque + 4, d);
    } else {
      for (int x = xl; x <= xr; ++x) blend(x, y, src);
    }
  }
}

void Raster::drawText(const TextPrim& text) {
  if (font_ == nullptr || !font_->loaded() || !(text.fontSize > 0) || !(text.color.a > 0) ||
      text.text.empty())
    return;
  if (!std::isfinite(text.anchor.x) || !std::isfinite(text.anchor.y) || !(text.fontSize < 4096)) return;
  const float size = text.fontSize;
  const float width = font_->lineWidth(text.text, size);
  float left = -width / 2;
  if (text.align == TextAlign::Left) left = 0;
  if (text.align == TextAlign::Right) left = -width;
  const float alpha = std::min(text.color.a, 1.0f);
  // Coverage of the line in text space (x along the baseline, y down, origin at the anchor),
  // held in a buffer whose top-left is (bx, by) in that space.
  const int pad = 2;
  const int bx = static_cast<int>(std::floor(left)) - pad;
  const int by = static_cast<int>(std::floor(-font_->ascent() * size)) - pad;
  const int bw = static_cast<int>(std::ceil(width)) + 2 * pad + 1;
  const int bh = static_cast<int>(std::ceil((font_->ascent() + font_->descent()) * size)) + 2 * pad + 1;
  if (bw <= 0 || bh <= 0 || static_cast<long>(bw) * bh > 64L * 1024 * 1024) return;
  const bool straight = text.rotation == 0;
  // Unrotated lines go straight to the picture: the buffer is placed on the pixel grid.
  const float originX = straight ? text.anchor.x : 0, originY = straight ? text.anchor.y : 0;
  std::vector<uint8_t> cover(static_cast<size_t>(bw) * bh, 0);
  float pen = left;
  for (char32_t c : decodeUtf8(text.text)) {
    const Font::GlyphBitmap g = font_->rasterize(c, size, originX + pen, originY);
    pen += font_->advance(c, size);
    const int gx0 = g.x0 - static_cast<int>(std::floor(originX)),
              gy0 = g.y0 - static_cast<int>(std::floor(originY));
    for (int y = 0; y < g.height; ++y) {
      const int cy = gy0 + y - by;
      if (cy < 0 || cy >= bh) continue;
      for (int x = 0; x < g.width; ++x) {
        const int cx = gx0 + x - bx;
        if (cx < 0 || cx >= bw) continue;
        uint8_t& d = cover[static_cast<size_t>(cy) * bw + cx];
        d = static_cast<uint8_t>(std::min(255, d + g.coverage[static_cast<size_t>(y) * g.width + x]));
      }
    }
  }
  auto put = [&](int x, int y, uint8_t c) {
    if (c == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float src[4] = {text.color.r, text.color.g, text.color.b, alpha * (c / 255.0f)};
    blend(x, y, src);
  };
  if (straight) {
    const int ox = static_cast<int>(std::floor(text.anchor.x)),
              oy = static_cast<int>(std::floor(text.anchor.y));
    for (int y = 0; y < bh; ++y) {
      for (int x = 0; x < bw; ++x) put(ox + bx + x, oy + by + y, cover[static_cast<size_t>(y) * bw + x]);
    }
    return;
  }
  // Rotated counter-clockwise on screen: each picture pixel samples the buffer through the inverse.
  const float rad = text.rotation * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vec2 corner : {Vec2{float(bx), float(by)}, Vec2{float(bx + bw), float(by)},
                            Vec2{float(bx), float(by + bh)}, Vec2{float(bx + bw), float(by + bh)}}) {
    const Vec2 p{text.anchor.x + corner.x * cs + corner.y * sn,
                 text.anchor.y - corner.x * sn + corner.y * cs};
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minX))),
            x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY))),
            y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - text.anchor.x, dy = y + 0.5f - text.anchor.y;
      const float tx = dx * cs - dy * sn, ty = dx * sn + dy * cs;  // back into text space
      const int cx = static_cast<int>(std::floor(tx)) - bx, cy = static_cast<int>(std::floor(ty)) - by;
      if (cx < 0 || cy < 0 || cx >= bw || cy >= bh) continue;
      put(x, y, cover[static_cast<size_t>(cy) * bw + cx]);
    }
  }
}

}  // namespace engine
