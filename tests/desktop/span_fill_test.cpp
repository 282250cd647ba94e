#include "apps/desktop/span_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

namespace {

using desktop::PixelRect;
using engine::Vec2;

const PixelRect kScreen{0, 0, 200, 200};

// Unpacks rectangles into single pixels and fails the running test when two of them overlap. A
// pixel drawn twice would come out too strong with a see-through colour, and a plain set would
// hide the repeat.
std::set<std::pair<int, int>> pixelsOf(const std::vector<PixelRect>& rects) {
  std::set<std::pair<int, int>> pixels;
  for (const PixelRect& r : rects) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x)
        EXPECT_TRUE(pixels.insert({x, y}).second) << "pixel twice " << x << "," << y;
    }
  }
  return pixels;
}

// Reference: a pixel is covered when its centre is inside one of the fan's triangles.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The cross product of o to u and o to v: its sign tells on which side of the line through o and
  // u the point v lies, and 0 means on the line.
  auto side = [](Vec2 o, Vec2 u, Vec2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  // A point is outside when it lies on different sides of two edges. Asking just for mixed signs
  // makes the winding irrelevant and counts points on an edge as inside.
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Tries the centre of each pixel in the clip against the triangles (0, i, i+1). It is slow, but
// shares no code with the filler, so the two are unlikely to be wrong in the same way.
std::set<std::pair<int, int>> fanPixels(const std::vector<Vec2>& pts, const PixelRect& clip) {
  std::set<std::pair<int, int>> pixels;
  for (int y = clip.y; y < clip.y + clip.h; ++y) {
    for (int x = clip.x; x < clip.x + clip.w; ++x) {
      const Vec2 c{x + 0.5f, y + 0.5f};
      for (size_t i = 1; i + 1 < pts.size(); ++i) {
        if (insideTriangle(c, pts[0], pts[i], pts[i + 1])) {
          pixels.insert({x, y});
          // One triangle is enough; where triangles of the fan overlap, the pixel still counts
          // once.
          break;
        }
      }
    }
  }
  return pixels;
}

// Counts the pixels found in one set but not the other, in both directions, so missing and surplus
// pixels weigh the same.
size_t differences(const std::set<std::pair<int, int>>& a, const std::set<std::pair<int, int>>& b) {
  size_t d = 0;
  for (const auto& p : a) d += b.count(p) == 0;
  for (const auto& p : b) d += a.count(p) == 0;
  return d;
}

TEST(SpanFill, AxisAlignedRectangleIsOneRectangle) {
  std::vector<PixelRect> out;
  desktop::SpanFiller().fill({{10, 20}, {50, 20}, {50, 60}, {10, 60}}, kScreen, out);
  ASSERT_EQ(out.size(), 1u);
  // Forty equal rows must be joined into one rectangle. The edges at 10 and 50 hold the centres
  // 10.5 to 49.5, hence a width of 40.
  EXPECT_EQ(out[0], (PixelRect{10, 20, 40, 40}));
  out.clear();
  // Wound the other way from the first rectangle. The right edge lies exactly on the centre 20.5,
  // and that column is left out: a centre on the left edge's side counts, one on the right edge
  // does not.
  desktop::SpanFiller().fill({{10.4f, 20.6f}, {10.4f, 30.2f}, {20.5f, 30.2f}, {20.5f, 20.6f}}, kScreen, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (PixelRect{10, 21, 10, 9}));  // centres 10.5..19.5 and 21.5..29.5
}

TEST(SpanFill, CoversWhatTheFanCovers) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  std::vector<Vec2> circle, star, rotated;
  for (int i = 0; i < 40; ++i) {
    const float a = i * 6.2831853f / 40;
    circle.push_back({100 + 70 * std::cos(a), 90 + 50 * std::sin(a)});
  }
  star.push_back({100, 100});  // the centre first: a fan over a concave outline
  for (int i = 0; i <= 10; ++i) {
    const float a = i * 6.2831853f / 10, r = i % 2 ? 30.0f : 80.0f;
    star.push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
  }
  for (int i = 0; i < 4; ++i) {
    const float a = 0.3f + i * 1.5707963f;
    rotated.push_back({60 + 45 * std::cos(a), 140 + 45 * std::sin(a)});
  }
  const Case cases[] = {
      {"triangle", {{20.3f, 10.7f}, {150.2f, 60.1f}, {40.8f, 170.4f}}},
      {"circle", circle},
      {"star", star},
      {"rotated square", rotated},
      {"clockwise triangle", {{20, 20}, {30, 120}, {140, 70}}},
      // Vertical sides whose rows repeat, then a roof, then vertical sides again.
      {"house", {{100, 20.3f}, {160.5f, 60.7f}, {160.5f, 180.2f}, {40.2f, 180.2f}, {40.2f, 60.7f}}},
      // Around its first point: vertical runs of different heights side by side.
      {"steps",
       {{70, 110},
        {20.3f, 30.3f},
        {80.3f, 30.3f},
        {80.3f, 60.3f},
        {150.3f, 60.3f},
        {150.3f, 170.3f},
        {20.3f, 170.3f},
        {20.3f, 30.3f}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> out;
    desktop::SpanFiller().fill(c.points, kScreen, out);
    const auto got = pixelsOf(out);
    const auto want = fanPixels(c.points, kScreen);
    // Pixels whose centre lies exactly on an edge may go either way.
    EXPECT_LE(differences(got, want), want.size() / 100 + 2) << c.name;
    EXPECT_GT(want.size(), 100u) << c.name;
  }
}

TEST(SpanFill, StaysInsideTheClipAndSkipsBadShapes) {
  std::vector<PixelRect> out;
  // The polygon reaches past the clip on all four sides, so the result is the clip itself, as one
  // rectangle.
  desktop::SpanFiller().fill({{-50, -50}, {300, -50}, {300, 300}, {-50, 300}}, {5, 6, 30, 40}, out);
  EXPECT_EQ(out, (std::vector<PixelRect>{{5, 6, 30, 40}}));
  out.clear();
  // Four fills that must add nothing to the same list: two points, three points on one line, a
  // coordinate that is not a number, and a good triangle with an empty clip.
  desktop::SpanFiller().fill({{0, 0}, {10, 10}}, kScreen, out);
  desktop::SpanFiller().fill({{0, 0}, {10, 0}, {20, 0}}, kScreen, out);
  desktop::SpanFiller().fill({{0, 0}, {NAN, 10}, {20, 30}}, kScreen, out);
  desktop::SpanFiller().fill({{0, 0}, {10, 0}, {10, 10}}, {0, 0, 0, 0}, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace

// A rectangle an opaque polygon is said to cover must be filled whole by it, or what it hides would
// show through stale pixels; a "no" only costs drawing what lies under it.
TEST(SpanFillCover, ARectangleSaidToBeCoveredIsFilledWhole) {
  struct Case {
    const char* what;
    std::vector<Vec2> polygon;
    PixelRect rect;
    bool covered;
  };
  const std::vector<Vec2> square{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
  const std::vector<Vec2> squareBackwards{{10, 10}, {10, 90}, {90, 90}, {90, 10}};
  // Points inside satisfy |x-50| + |y-50| < 50. The rectangle from 35 to 65 has corners at 15 + 15
  // = 30, well inside; the one starting at 5,5 has a corner at 45 + 45 = 90, outside.
  const std::vector<Vec2> diamond{{50, 0}, {100, 50}, {50, 100}, {0, 50}};
  // Star-shaped around its first point, which is inside: the arms leave notches between them.
  const std::vector<Vec2> star{{50, 50},  {50, 0},  {60, 40}, {100, 50}, {60, 60},
                               {50, 100}, {40, 60}, {0, 50},  {40, 40},  {50, 0}};
  const std::vector<Case> cases = {
      {"inside a square", square, {20, 20, 30, 30}, true},
      {"the square's own pixels", square, {10, 10, 80, 80}, false},  // corners on its edges: unsure
      {"inside, wound the other way", squareBackwards, {20, 20, 30, 30}, true},
      {"over the square's edge", square, {80, 20, 20, 20}, false},
      {"beside the square", square, {95, 20, 5, 5}, false},
      {"inside a turned square", diamond, {35, 35, 30, 30}, true},
      {"a turned square's corner region", diamond, {5, 5, 20, 20}, false},
      {"the star's middle", star, {46, 46, 8, 8}, false},  // its spokes from the centre: unsure
      {"across a notch of the star", star, {40, 40, 20, 20}, false},
      {"an empty rectangle", square, {20, 20, 0, 5}, false},
      {"a line, not a polygon", {{0, 0}, {100, 100}}, {10, 10, 2, 2}, false},
      {"every point the same", {{5, 5}, {5, 5}, {5, 5}}, {5, 5, 1, 1}, false},
      {"a point not a number", {{10, 10}, {90, 10}, {NAN, 90}, {10, 90}}, {20, 20, 30, 30}, false},
  };
  // One filler serves all polygons below, so nothing kept from an earlier fill may leak into the
  // next.
  desktop::SpanFiller filler;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(desktop::coversRect(c.polygon, c.rect), c.covered);
  }
  // Every rectangle of a grid over each polygon: a "covered" one is filled whole, by the filler and
  // by the reference.
  for (const Case& c : cases) {
    // Cases expecting "no" are skipped: their polygons may cover no rectangle at all, which would
    // fail the count at the end.
    if (!c.covered) continue;
    SCOPED_TRACE(c.what);
    int covered = 0;
    // The grid starts at -2 and ends at 97, so rectangles also lie across and beyond the polygon's
    // edges. With 34 steps each way and three shapes, 3468 rectangles are tried for each polygon.
    for (int y = -2; y < 100; y += 3) {
      for (int x = -2; x < 100; x += 3) {
        for (const PixelRect r : {PixelRect{x, y, 4, 4}, PixelRect{x, y, 9, 2}, PixelRect{x, y, 1, 13}}) {
          if (!desktop::coversRect(c.polygon, r)) continue;
          ++covered;
          std::vector<PixelRect> out;
          // The rectangle serves as the clip, so the count equals its area only if no pixel is
          // missing: a 9 by 2 rectangle must give 18.
          filler.fill(c.polygon, r, out);
          EXPECT_EQ(pixelsOf(out).size(), static_cast<size_t>(r.w * r.h))
              << r.x << "," << r.y << " " << r.w << "x" << r.h;
          EXPECT_EQ(fanPixels(c.polygon, r).size(), static_cast<size_t>(r.w * r.h)) << r.x << "," << r.y;
        }
      }
    }
    // Shows that the checks inside the loops ran; a cover test that refused everything would
    // otherwise pass.
    EXPECT_GT(covered, 0);
  }
}
