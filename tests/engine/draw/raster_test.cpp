/*
 * Draws small pictures in memory and checks them pixel by pixel: polygon filling and blending,
 * clipping, text placement, and the PNG bytes made from the result. Helpers wrap points or a
 * string into a Primitive, which goes to a Raster alone or in a batch; the outcome is read back
 * through pixel or as the box of lit pixels. The text tests share one Font, loaded on first use,
 * and a Raster draws text only once setFont has given it a font.
 */
#include "engine/draw/raster.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw/font.h"
#include "engine/draw/png_writer.h"

namespace engine {
namespace {

using Px = std::array<uint8_t, 4>;

Primitive polygon(std::vector<Vec2> points, Color color) {
  Primitive p;
  p.kind = Primitive::Kind::Polygon;
  p.polygon = {std::move(points), color};
  return p;
}

// The colour is white because litBox looks at the red channel to find what was drawn.
Primitive text(std::string s, Vec2 anchor, float size, TextAlign align = TextAlign::Center) {
  Primitive p;
  p.kind = Primitive::Kind::Text;
  p.text.text = std::move(s);
  p.text.anchor = anchor;
  p.text.fontSize = size;
  p.text.color = {1, 1, 1, 1};
  p.text.align = align;
  return p;
}

TEST(Raster, FillsPixelCentresInsideAndBlends) {
  PrimitiveBatch batch;
  batch.clearColor = {0, 0, 1, 1};
  batch.items.push_back(polygon({{10, 10}, {30, 10}, {30, 30}, {10, 30}}, {1, 0, 0, 1}));
  batch.items.push_back(polygon({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, {1, 1, 1, 0.5f}));
  Raster r(48, 48);
  r.draw(batch);
  EXPECT_EQ(r.pixel(5, 5), (Px{0, 0, 255, 255}));
  // A pixel counts by its centre: 10.5 lies inside the square that starts at 10, while 30.5 lies
  // outside its right edge at 30.
  EXPECT_EQ(r.pixel(10, 10), (Px{255, 0, 0, 255}));
  EXPECT_EQ(r.pixel(19, 29), (Px{255, 0, 0, 255}));
  EXPECT_EQ(r.pixel(30, 15), (Px{0, 0, 255, 255})) << "the right edge's pixel centre lies outside";
  EXPECT_EQ(r.pixel(9, 15), (Px{0, 0, 255, 255}));
  // Green and blue go from 0 halfway to 255, which is 127.5 and rounds up to 128.
  EXPECT_EQ(r.pixel(25, 25), (Px{255, 128, 128, 255})) << "half white over red";
  EXPECT_EQ(r.pixel(35, 35), (Px{128, 128, 255, 255})) << "half white over blue";
  // Reading outside the picture gives four zeros, unlike any pixel drawn here, which has alpha
  // 255.
  EXPECT_EQ(r.pixel(-1, 0), (Px{0, 0, 0, 0}));
  EXPECT_EQ(r.pixel(48, 0), (Px{0, 0, 0, 0}));
}

TEST(Raster, SharedFanEdgesBlendOnce) {
  // A translucent disc-like fan: any pixel covered twice would come out darker.
  std::vector<Vec2> fan{{32, 32}};
  // Runs to 12 inclusive, so the first rim point comes again at the full turn and closes the fan.
  for (int i = 0; i <= 12; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 12;
    fan.push_back({32 + 25 * std::cos(a), 32 + 25 * std::sin(a)});
  }
  Raster r(64, 64);
  r.clear({1, 1, 1, 1});
  r.fillPolygon(fan, {0, 0, 0, 0.5f});
  // Two fans side by side sharing an edge, in opposite winding.
  r.fillPolygon({{0, 60}, {20, 60}, {20, 64}}, {0, 0, 0, 0.5f});
  // Shares the diagonal from (0, 60) to (20, 64) with the triangle before it, so a pixel centre on
  // that line must go to just one of them.
  r.fillPolygon({{0, 60}, {0, 64}, {20, 64}}, {0, 0, 0, 0.5f});
  int covered = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const Px p = r.pixel(x, y);
      // Half black over white gives 127 or 128 by rounding; a second coat would give about 64 and
      // fail here.
      ASSERT_TRUE(p[0] == 255 || p[0] == 127 || p[0] == 128) << x << "," << y << " = " << int(p[0]);
      covered += p[0] != 255;
    }
  }
  // Twelve triangles of 25 * 25 * sin(30°) / 2 make 3 * 25 * 25 = 1875, and the strip adds 80. The
  // tolerance of 60 allows for pixels cut by the rim.
  EXPECT_NEAR(covered, 3.0 * 25 * 25 + 80, 60);  // a 12-gon of radius 25, and a 20 x 4 strip
}

TEST(Raster, ClipsToThePictureAndIgnoresBadInput) {
  Raster r(8, 8);
  r.clear({0, 0, 0, 1});
  r.fillTriangle({-100, -100}, {112, -100}, {-100, 112}, {0, 1, 0, 1});  // the diagonal x + y = 12
  EXPECT_EQ(r.pixel(0, 0), (Px{0, 255, 0, 255}));
  // The centre of (5, 5) sums to 11, inside the diagonal at 12; that of (6, 6) sums to 13,
  // outside.
  EXPECT_EQ(r.pixel(5, 5), (Px{0, 255, 0, 255}));
  EXPECT_EQ(r.pixel(6, 6), (Px{0, 0, 0, 255}));
  // Three shapes that must draw nothing: one with a NaN corner, one with its corners on a line,
  // and a polygon of two points. They are red, a channel neither the background nor the green
  // triangle sets, so the loop finds a stray pixel anywhere.
  r.fillTriangle({0, 0}, {NAN, 3}, {8, 8}, {1, 0, 0, 1});
  r.fillTriangle({0, 0}, {4, 4}, {8, 8}, {1, 0, 0, 1});
  r.fillPolygon({{0, 0}, {8, 0}}, {1, 0, 0, 1});
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(r.pixel(x, y)[0], 0) << x << "," << y;
  }
  // A negative width counts as zero, and drawing into the empty picture must do nothing.
  Raster empty(-5, 3);
  EXPECT_EQ(empty.width(), 0);
  empty.fillTriangle({0, 0}, {1, 0}, {0, 1}, {1, 1, 1, 1});
  EXPECT_TRUE(empty.pixels().empty());
}

// The box of lit pixels, or {-1...} when none are.
struct Box {
  // The minima start above any coordinate used here, so the first lit pixel replaces them. With
  // nothing lit, x1 and y1 stay at -1, and those are the fields to test for an empty box.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Box litBox(const Raster& r) {
  Box b;
  for (int y = 0; y < r.height(); ++y) {
    for (int x = 0; x < r.width(); ++x) {
      if (r.pixel(x, y)[0] > 0) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}

// The shipped font, built by the build (tools/subset_font.py).
const Font& gameFont() {
  // Loaded once and never deleted, so the returned reference stays good until the program ends. If
  // loading fails the unloaded font is still returned, which is why the text test asserts loaded
  // first.
  static const Font* font = [] {
    auto* f = new Font;
    std::string error;
    EXPECT_TRUE(f->loadFile(POCKET_FONT_FILE, error)) << error;
    return f;
  }();
  return *font;
}

TEST(Raster, TextSitsOnItsBaselineWhereItsAnchorAndAlignmentSay) {
  const Font& font = gameFont();
  ASSERT_TRUE(font.loaded());
  const float size = 20;
  const float width = font.lineWidth("HELLO", size);
  // Five letters at 0.72 * 20 make 72 pixels, give or take 3.
  EXPECT_NEAR(width, 5 * 0.72f * size, 0.15f * size) << "bold capitals are about 0.7 em wide";
  struct Case {
    TextAlign align;
    float left;  // where the run starts
  };
  // With a width of 72 the run would start at 100, 64 or 28, as the anchor is its left end, middle
  // or right end.
  for (const Case c : {Case{TextAlign::Left, 100}, Case{TextAlign::Center, 100 - width / 2},
                       Case{TextAlign::Right, 100 - width}}) {
    SCOPED_TRACE(static_cast<int>(c.align));
    Raster r(200, 60);
    r.setFont(&font);
    r.clear({0, 0, 0, 1});
    r.draw(text("HELLO", {100, 40}, size, c.align));
    const Box b = litBox(r);
    EXPECT_NEAR(b.x0, c.left, 3);  // the H's side bearing
    EXPECT_NEAR(b.x1, c.left + width, 3);
    // With y growing downwards and the baseline at 40, the last row above it is 39; the tops lie
    // near 40 - 14.6 = 25.4.
    EXPECT_NEAR(b.y1, 39, 1) << "capitals end on the baseline";
    EXPECT_NEAR(b.y0, 40 - 0.73f * size, 1.5) << "and are a cap height tall";
  }
  // Without a font nothing is drawn; a rotated run turns about its anchor.
  Raster r(200, 200);
  r.clear({0, 0, 0, 1});
  r.draw(text("HELLO", {100, 100}, size));
  EXPECT_EQ(litBox(r).x1, -1) << "no font, no text";
  r.setFont(&font);
  Primitive turned = text("HELLO", {100, 100}, size);
  turned.text.rotation = 90;
  r.draw(turned);
  const Box b = litBox(r);
  // After a quarter turn the run's width is measured down the picture and its cap height across.
  EXPECT_NEAR(b.y1 - b.y0, width, 3);
  EXPECT_NEAR(b.x1 - b.x0, 0.73f * size, 1.5);
  EXPECT_NEAR((b.y0 + b.y1) / 2.0, 100, 2);
  EXPECT_LE(b.x1, 100) << "turned counter-clockwise, the glyphs stand left of the baseline";
}

TEST(Font, LaysTextOutInLinesThatFitTheWidth) {
  const Font& font = gameFont();
  const float size = 30;
  const float space = font.advance(' ', size);
  // The limits below come from measured widths, so the expected breaks do not depend on the exact
  // size of the glyphs.
  const float one = font.lineWidth("Choose", size), two = font.lineWidth("Choose your", size);
  EXPECT_NEAR(two, one + space + font.lineWidth("your", size), 1e-3);
  struct Case {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
  };
  // A limit of 0 means no wrapping, so only the newline breaks a line there. An empty string gives
  // no lines and so a height of 0.
  for (const Case& c : {Case{"Choose your patient", 0, {"Choose your patient"}},
                        Case{"Choose your patient", two + 1, {"Choose your", "patient"}},
                        Case{"Choose your patient", one + 1, {"Choose", "your", "patient"}},
                        Case{"Choose your patient", 5, {"Choose", "your", "patient"}},  // words never split
                        Case{"a\nb c", 0, {"a", "b c"}}, Case{"", 100, {}}}) {
    SCOPED_TRACE(c.text);
    const TextLayout l = layoutText(&font, c.text, size, c.maxWidth);
    EXPECT_EQ(l.lines, c.lines);
    EXPECT_NEAR(l.height, float(c.lines.size()) * font.lineHeight() * size, 1e-3);
  }
  EXPECT_NEAR(font.lineHeight(), 1.164f, 0.01f);
  EXPECT_GT(font.ascent(), 0.9f);
  // Characters past ASCII decode as one each; a broken sequence as one replacement.
  EXPECT_EQ(decodeUtf8("\xc3\xa9t\xe2\x82\xac"), (std::vector<char32_t>{0xe9, 't', 0x20ac}));
  // A lead byte with nothing after it still gives one character, so broken input is not silently
  // dropped.
  EXPECT_EQ(decodeUtf8("a\xc3"), (std::vector<char32_t>{'a', 0xFFFD}));
  Font broken;
  std::string error;
  EXPECT_FALSE(broken.loadBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, error));
  EXPECT_FALSE(broken.loaded());
  EXPECT_FALSE(broken.loadFile("/nonexistent/font.ttf", error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(PngWriter, EncodesAndWritesRgbaPictures) {
  Raster r(3, 2);
  r.clear({1, 0.5f, 0, 1});
  const std::vector<uint8_t> png = encodePng(3, 2, r.pixels());
  // The 8 signature bytes and the first chunk take 33: 4 of length, 4 of type, 13 of data and 4 of
  // checksum. The type thus starts at 12, the width at 16 and the height at 20; the checks below
  // read the low byte of each size.
  ASSERT_GT(png.size(), 33u);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(png[19], 3);  // width, big-endian
  EXPECT_EQ(png[23], 2);  // height
  EXPECT_EQ(png[25], 6);  // colour type RGBA

  // The picture holds 3 * 2 * 4 = 24 bytes, while a width of 4 would need 32.
  EXPECT_TRUE(encodePng(4, 2, r.pixels()).empty()) << "size mismatch";
  EXPECT_TRUE(encodePng(0, 0, {}).empty());

  // A writable array, because mkdtemp replaces the X's in place with the name it made.
  char pattern[] = "/tmp/png_writer_test_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/shot.png";
  ASSERT_TRUE(writePng(path, 3, 2, r.pixels()));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, png);
  EXPECT_FALSE(writePng(std::string(pattern) + "/missing/dir/shot.png", 3, 2, r.pixels()));
  EXPECT_FALSE(writePng(path, 5, 5, r.pixels()));
  // The file goes first, as a directory can be removed only when empty.
  std::remove(path.c_str());
  std::remove(pattern);
}

}  // namespace
}  // namespace engine
