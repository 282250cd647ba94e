#include "engine/draw/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// 5 x 7 glyphs, one byte per row (bit 4 is the leftmost column), for ' ' to '`' then '{' to '~'.
// Lower case letters use the capitals.
constexpr uint8_t kGlyphs[69][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0a, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0a, 0x0a, 0x1f, 0x0a, 0x1f, 0x0a, 0x0a},  // #
    {0x04, 0x0f, 0x14, 0x0e, 0x05, 0x1e, 0x04},  // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // %
    {0x0c, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0d},  // &
    {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0e, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1f, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x0c, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c},  // .
    {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10},  // /
    {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e},  // 0
    {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e},  // 1
    {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f},  // 2
    {0x1e, 0x01, 0x01, 0x0e, 0x01, 0x01, 0x1e},  // 3
    {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02},  // 4
    {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e},  // 5
    {0x0e, 0x10, 0x10, 0x1e, 0x11, 0x11, 0x0e},  // 6
    {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e},  // 8
    {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x01, 0x0e},  // 9
    {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00},  // :
    {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1f, 0x00, 0x1f, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0e, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0e, 0x11, 0x17, 0x15, 0x17, 0x10, 0x0e},  // @
    {0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11},  // A
    {0x1e, 0x11, 0x11, 0x1e, 0x11, 0x11, 0x1e},  // B
    {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e},  // C
    {0x1e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1e},  // D
    {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f},  // E
    {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10},  // F
    {0x0e, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0f},  // G
    {0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11},  // H
    {0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0c},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f},  // L
    {0x11, 0x1b, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e},  // O
    {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10},  // P
    {0x0e, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0d},  // Q
    {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11},  // R
    {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e},  // S
    {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0a},  // W
    {0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0a, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f},  // Z
    {0x0e, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0e},  // [
    {0x10, 0x08, 0x08, 0x04, 0x02, 0x02, 0x01},  // backslash
    {0x0e, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0e},  // ]
    {0x04, 0x0a, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1f},  // _
    {0x08, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},  // `
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
};

// A filled box stands for characters the font lacks.
constexpr uint8_t kBox[7] = {0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f, 0x1f};

const uint8_t* glyphFor(unsigned char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 32 && c <= 96) return kGlyphs[c - 32];
  if (c >= 123 && c <= 126) return kGlyphs[65 + (c - 123)];
  return kBox;
}

// Splits text into lines of glyphs; a UTF-8 sequence counts as one (unknown) character.
std::vector<std::vector<const uint8_t*>> layout(std::string_view text) {
  std::vector<std::vector<const uint8_t*>> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\t') {
      lines.back().push_back(glyphFor(' '));
    } else if (c >= 0x80 && (c & 0xC0) == 0x80) {
      continue;  // continuation byte
    } else {
      lines.back().push_back(glyphFor(c));
    }
  }
  return lines;
}

// Glyph pixel size for a font size: a 7-row glyph plus two rows of spacing fill the font size.
float dotSize(float fontSize) {
  return fontSize / 9.0f;
}
constexpr float kAdvance = 6;  // dots per character
constexpr float kLineAdvance = 10;

uint8_t toByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

float textWidth(std::string_view text, float fontSize) {
  size_t widest = 0;
  for (const auto& line : layout(text)) widest = std::max(widest, line.size());
  if (widest == 0) return 0;
  return (static_cast<float>(widest) * kAdvance - 1) * dotSize(fontSize);
}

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
  const float outA = a + da * (1 - a);
  if (outA <= 0) return;
  for (int k = 0; k < 3; ++k) {
    const float dc = d[k] / 255.0f;
    d[k] = toByte((src[k] * a + dc * da * (1 - a)) / outA);
  }
  d[3] = toByte(outA);
}

void Raster::fillPolygon(const std::vector<Vec2>& points, Color color) {
  for (size_t i = 1; i + 1 < points.size(); ++i) fillTriangle(points[0], points[i], points[i + 1], color);
}

void Raster::fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  if (!(color.a > 0) || width_ == 0 || height_ == 0) return;
  for (Vec2 p : {a, b, c}) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  // Edge functions in doubles: exact enough that shared edges agree between triangles.
  double area = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
  if (area == 0) return;
  if (area < 0) std::swap(b, c);
  const Vec2 v[3] = {a, b, c};
  const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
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
      if (dy[i] == 0) {
        empty = across < 0 || (across == 0 && !inclusive[i]);
      } else if (dy[i] > 0) {
        hi = std::min(hi, ox[i] + across / dy[i] - 0.5);
      } else {
        lo = std::max(lo, ox[i] + across / dy[i] - 0.5);
      }
    }
    if (empty || lo > hi + 2) continue;
    int xl = std::max(x0, static_cast<int>(std::floor(lo)) - 1);
    int xr = std::min(x1, static_cast<int>(std::ceil(hi)) + 1);
    while (xl <= xr && !inside(xl, y)) ++xl;
    while (xr >= xl && !inside(xr, y)) --xr;
    if (xl > xr) continue;
    if (alpha >= 1) {
      uint8_t* d = &pixels_[(static_cast<size_t>(y) * width_ + xl) * 4];
      for (int x = xl; x <= xr; ++x, d += 4) std::copy(opaque, opaque + 4, d);
    } else {
      for (int x = xl; x <= xr; ++x) blend(x, y, src);
    }
  }
}

void Raster::drawText(const TextPrim& text) {
  if (!(text.fontSize > 0) || !(text.color.a > 0) || text.text.empty()) return;
  const auto lines = layout(text.text);
  const float dot = dotSize(text.fontSize);
  const float rad = text.rotation * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  // Text space: x along the line, y down; origin at the anchor. Rotated counter-clockwise on screen.
  auto place = [&](float x, float y) {
    return Vec2{text.anchor.x + x * cs + y * sn, text.anchor.y - x * sn + y * cs};
  };
  const float blockHeight = (static_cast<float>(lines.size() - 1) * kLineAdvance + 7) * dot;
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto& line = lines[l];
    if (line.empty()) continue;
    const float width = (static_cast<float>(line.size()) * kAdvance - 1) * dot;
    float left = -width / 2;
    if (text.align == TextAlign::Left) left = 0;
    if (text.align == TextAlign::Right) left = -width;
    const float top = -blockHeight / 2 + static_cast<float>(l) * kLineAdvance * dot;
    for (size_t g = 0; g < line.size(); ++g) {
      const uint8_t* rows = line[g];
      const float gx = left + static_cast<float>(g) * kAdvance * dot;
      for (int r = 0; r < 7; ++r) {
        for (int col = 0; col < 5; ++col) {
          if (!(rows[r] & (0x10 >> col))) continue;
          const float x = gx + col * dot, y = top + r * dot;
          const Vec2 p0 = place(x, y), p1 = place(x + dot, y), p2 = place(x + dot, y + dot),
                     p3 = place(x, y + dot);
          fillTriangle(p0, p1, p2, text.color);
          fillTriangle(p0, p2, p3, text.color);
        }
      }
    }
  }
}

}  // namespace engine
