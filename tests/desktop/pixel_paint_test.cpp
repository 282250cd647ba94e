// The software renderer's pixel work: rows copied and blended, and the tiles later opaque polygons
// hide, which must leave exactly the picture drawing everything in order makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "apps/desktop/cover_grid.h"
#include "apps/desktop/pixel_rows.h"
#include "apps/desktop/span_fill.h"

namespace {

using desktop::CoverGrid;
using desktop::PixelRect;
using desktop::RowColor;
using engine::Vec2;

uint32_t channel(uint32_t p, int i) {
  return (p >> (8 * i)) & 0xFF;
}

TEST(PixelRows, BlendIsTheRoundedMixOfEachChannelAndKeepsTheOtherBits) {
  std::mt19937 random(7);
  for (const uint8_t alpha : {0, 1, 64, 127, 128, 200, 254, 255}) {
    for (const int count : {0, 1, 3, 4, 5, 8, 11}) {  // whole groups of four and what is left
      SCOPED_TRACE(testing::Message() << "alpha " << int(alpha) << ", " << count << " pixels");
      const RowColor color{0x00C08040u ^ static_cast<uint32_t>(random() & 0x00FFFFFF), 0xFF000000u, alpha};
      std::vector<uint32_t> row(count + 1);
      for (uint32_t& p : row) p = static_cast<uint32_t>(random());
      const std::vector<uint32_t> before = row;
      desktop::blendRow(row.data(), count, color);
      for (int x = 0; x < count; ++x) {
        for (int i = 0; i < 3; ++i) {
          const double mixed =
              (channel(color.value, i) * alpha + channel(before[x], i) * (255.0 - alpha)) / 255;
          EXPECT_EQ(channel(row[x], i), static_cast<uint32_t>(std::lround(mixed))) << "pixel " << x;
        }
        EXPECT_EQ(row[x] >> 24, before[x] >> 24) << "pixel " << x;
      }
      EXPECT_EQ(row[count], before[count]) << "a pixel past the row";
    }
  }
}

TEST(PixelRows, CopyWritesTheColourWithTheFirstPixelsOtherBits) {
  for (const int count : {1, 7, 8, 9, 21}) {
    std::vector<uint32_t> row(count + 1, 0x11223344u);
    row[0] = 0xAB000000u;
    desktop::copyRow(row.data(), count, {0x00102030u, 0xFF000000u, 255});
    for (int x = 0; x < count; ++x) EXPECT_EQ(row[x], 0xAB102030u) << count << " pixels, pixel " << x;
    EXPECT_EQ(row[count], 0x11223344u);
  }
}

struct Shape {
  std::vector<Vec2> points;
  uint32_t color;
  uint8_t alpha;
};

std::vector<Vec2> circle(float cx, float cy, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < 32; ++i)
    p.push_back({cx + r * std::cos(i * 0.19635f), cy + r * std::sin(i * 0.19635f)});
  return p;
}

// Around its centre, which comes first (a fan over a concave outline).
std::vector<Vec2> star(float cx, float cy, float outer, float inner) {
  std::vector<Vec2> p{{cx, cy}};
  for (int i = 0; i <= 10; ++i) {
    const float a = i * 0.6283185f, r = i % 2 ? inner : outer;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

std::vector<Vec2> pentagram(float cx, float cy, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < 5; ++i)
    p.push_back({cx + r * std::cos(i * 2.5132741f), cy + r * std::sin(i * 2.5132741f)});
  return p;
}

std::vector<Vec2> box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

PixelRect boundsOf(const std::vector<Vec2>& p) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  const int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
  return {ix, iy, static_cast<int>(std::ceil(x1)) + 1 - ix, static_cast<int>(std::ceil(y1)) + 1 - iy};
}

// Paints the shapes in order into a 160 x 120 picture, inside area; with the grid, as the renderer
// does: the parts of each shape hidden by a later opaque one are left out. Returns the pixels and
// how many pixel writes were made.
std::vector<uint32_t> paint(const std::vector<Shape>& shapes, const PixelRect& area, bool useGrid,
                            long* writes) {
  constexpr int kWidth = 160;
  std::vector<uint32_t> pixels(kWidth * 120, 0xFF000000u);
  CoverGrid grid;
  grid.reset(area);
  if (useGrid) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      if (shapes[i].alpha == 255)
        grid.cover(shapes[i].points, boundsOf(shapes[i].points), static_cast<int>(i));
    }
  }
  desktop::SpanFiller filler;
  *writes = 0;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    if (useGrid && grid.hidden(boundsOf(s.points), static_cast<int>(i))) continue;
    std::vector<PixelRect> spans, visible;
    filler.fill(s.points, area, spans);
    if (useGrid) {
      for (const PixelRect& r : spans) grid.visible(r, static_cast<int>(i), visible);
    } else {
      visible = spans;
    }
    const RowColor color{s.color, 0xFF000000u, s.alpha};
    for (const PixelRect& r : visible) {
      EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
                  r.y + r.h <= area.y + area.h);
      for (int y = r.y; y < r.y + r.h; ++y) {
        uint32_t* row = pixels.data() + y * kWidth + r.x;
        s.alpha == 255 ? desktop::copyRow(row, r.w, color) : desktop::blendRow(row, r.w, color);
        *writes += r.w;
      }
    }
  }
  return pixels;
}

TEST(CoverGrid, LeavingOutWhatLaterOpaqueShapesHideLeavesTheSamePicture) {
  struct Case {
    const char* what;
    PixelRect area;
    std::vector<Shape> shapes;
    enum { kSaves, kNone, kEither } saves;  // whether hidden pixels are left out
  };
  const std::vector<Case> cases = {
      {"a background under a box and a circle",
       {0, 0, 160, 120},
       {{box(-5, -5, 170, 130), 0x336699, 255},
        {box(20.4f, 10.6f, 130.2f, 90.3f), 0x00FF00, 255},
        {circle(80, 60, 35.5f), 0xFF0000, 255}},
       Case::kSaves},
      {"see-through shapes under, between and over opaque ones",
       {0, 0, 160, 120},
       {{circle(60, 50, 40), 0x0000FF, 128},
        {box(30, 20, 140, 110), 0x808080, 255},
        {circle(70, 60, 30), 0xFFFF00, 90},
        {box(50.5f, 40.5f, 120.5f, 100.5f), 0x102030, 255},
        {circle(85, 70, 20), 0xFFFFFF, 200}},
       Case::kSaves},
      {"an area off the tiles' grid, shapes past its edges",
       {7, 5, 131, 101},
       {{box(0, 0, 160, 120), 0x445566, 255},
        {circle(10, 10, 30), 0x00AA00, 255},
        {box(100.2f, 60.7f, 170, 130), 0xAA0000, 255},
        {circle(137, 105, 12), 0x0000AA, 140}},
       Case::kSaves},
      {"a turned square over stripes",
       {0, 0, 160, 120},
       {{box(0, 0, 160, 40), 0x111111, 255},
        {box(0, 40, 160, 80), 0x222222, 255},
        {{{80, 2}, {150, 60}, {80, 118}, {10, 60}}, 0x00FFFF, 255}},
       Case::kSaves},
      // Not convex: each tile it is said to cover is tested on its own.
      {"a star over a background",
       {0, 0, 160, 120},
       {{box(-2, -2, 162, 122), 0x445566, 255},
        {star(80, 60, 58, 20), 0xFFAA00, 255},
        {circle(80, 60, 8), 0x00FF00, 120}},
       Case::kEither},
      // Its points turn the same way throughout but it winds round twice.
      {"a five-pointed star drawn in one stroke",
       {0, 0, 160, 120},
       {{box(-2, -2, 162, 122), 0x202020, 255}, {pentagram(80, 60, 58), 0xFFFFFF, 255}},
       Case::kEither},
      {"shapes smaller than a tile hide nothing",
       {0, 0, 160, 120},
       {{circle(40, 40, 9), 0x00FF00, 255}, {box(35, 35, 50, 50), 0xFF00FF, 255}},
       Case::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long plain = 0, skipping = 0;
    const std::vector<uint32_t> want = paint(c.shapes, c.area, false, &plain);
    const std::vector<uint32_t> got = paint(c.shapes, c.area, true, &skipping);
    size_t wrong = 0;
    for (size_t i = 0; i < want.size(); ++i) wrong += want[i] != got[i];
    EXPECT_EQ(wrong, 0u);
    if (c.saves == Case::kSaves) {
      EXPECT_LT(skipping, plain) << "nothing left out";
    } else if (c.saves == Case::kNone) {
      EXPECT_EQ(skipping, plain);
    }
  }
}

TEST(CoverGrid, AShapeUnderAnOpaqueOneIsHiddenOnlyFromThoseBelowIt) {
  CoverGrid grid;
  grid.reset({0, 0, 100, 100});
  grid.cover(box(-1, -1, 101, 101), {-2, -2, 104, 104}, 3);
  EXPECT_TRUE(grid.hidden({10, 10, 30, 30}, 2));
  EXPECT_FALSE(grid.hidden({10, 10, 30, 30}, 3)) << "a shape is not hidden by itself";
  EXPECT_FALSE(grid.hidden({10, 10, 30, 30}, 4)) << "nor by one drawn before it";
  std::vector<PixelRect> out;
  grid.visible({10, 10, 30, 30}, 4, out);
  EXPECT_EQ(out, (std::vector<PixelRect>{{10, 10, 30, 30}})) << "one rectangle, not a piece per tile";
  out.clear();
  grid.visible({10, 10, 30, 30}, 2, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace
