/*
 * Checks the coverage map the desktop makes for a line of text against the same line drawn by the
 * engine's rasterizer. Both use one font, loaded once for the whole run, and the picture gets a
 * border so that ink outside the map can be seen. Coverage and picture are lined up by the map's
 * ascent, which gives the row of the baseline. The second test covers input that yields no map,
 * and blanks, which yield an empty-looking one.
 */
#include "apps/desktop/text_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/draw/raster.h"

namespace {

const engine::Font& gameFont() {
  static engine::Font font;
  // A static initialised by a lambda runs the load once, on the first call. The result is kept, so
  // after a failed load each test that asks for the font fails, not just the first.
  static const bool loaded = [] {
    std::string error;
    return font.loadFile(POCKET_FONT_FILE, error);
  }();
  EXPECT_TRUE(loaded);
  return font;
}

// The desktop's text textures hold the same ink the headless pictures draw: the line drawn by the
// rasterizer, white on black with its pen at a whole pixel, matches the coverage pixel for pixel,
// and no ink falls outside the texture's box.
TEST(TextLine, CoverageMatchesTheHeadlessPictureAndHoldsAllTheInk) {
  const engine::Font& font = gameFont();
  // Without a font there is nothing to compare, so the test ends here.
  ASSERT_TRUE(font.loaded());
  struct Case {
    const char* text;
    int size;
  };
  for (const Case& c : {Case{"Pocket Clinic", 40}, Case{"SAM, 34", 28}, Case{"MORE GAMES", 18},
                        Case{"Privacy", 14}, Case{"fly away, Dr. West!", 22}, Case{"W", 64}, Case{"i", 9}}) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size));
    const desktop::LineCoverage line = desktop::renderLine(font, c.text, c.size);
    ASSERT_FALSE(line.alpha.empty());
    // One value per pixel, row after row without padding, which is what the indexing below relies
    // on.
    ASSERT_EQ(line.alpha.size(), static_cast<size_t>(line.width) * line.height);
    // The ascent is rounded up to a whole pixel, so the top of the letters keeps its room and the
    // baseline falls on a pixel row.
    EXPECT_EQ(line.ascent, static_cast<int>(std::ceil(font.ascent() * c.size)));
    EXPECT_GE(line.width, static_cast<int>(std::ceil(font.lineWidth(c.text, float(c.size)))));
    const int margin = 6;
    engine::Raster picture(line.width + 2 * margin, line.height + 2 * margin);
    picture.setFont(&font);
    picture.clear({0, 0, 0, 1});
    engine::TextPrim text;
    // The anchor is the pen's start on the baseline. Shifted by the margin, picture pixel (6, 6)
    // is map pixel (0, 0).
    text.anchor = {float(margin), float(margin + line.ascent)};
    text.fontSize = float(c.size);
    text.color = {1, 1, 1, 1};
    text.align = engine::TextAlign::Left;
    text.text = c.text;
    picture.drawText(text);
    int worst = 0, inkOutside = 0, ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        // White on black makes the colour channels equal to the coverage, so reading the first one
        // is enough.
        const int drawn = picture.pixel(x, y)[0];
        const int lx = x - margin, ly = y - margin;
        if (lx < 0 || ly < 0 || lx >= line.width || ly >= line.height) {
          // Values up to 8 outside the box are let pass as faint traces; anything stronger counts
          // as ink cut off by the box.
          inkOutside += drawn > 8;
          continue;
        }
        const int covered = line.alpha[static_cast<size_t>(ly) * line.width + lx];
        ink += covered > 0;
        worst = std::max(worst, std::abs(drawn - covered));
      }
    }
    // Two blank pictures would match as well, so some ink must be there.
    EXPECT_GT(ink, 0);
    // A difference of one level is allowed for rounding on the way through the colour.
    EXPECT_LE(worst, 1);
    EXPECT_EQ(inkOutside, 0);
  }
}

TEST(TextLine, NothingToDrawGivesNoCoverage) {
  const engine::Font& font = gameFont();
  engine::Font none;
  // An empty alpha is the sign for "nothing to draw". Empty text, a size of zero or less, a
  // missing font and an oversized line are all reported that way.
  EXPECT_TRUE(desktop::renderLine(font, "", 20).alpha.empty());
  EXPECT_TRUE(desktop::renderLine(font, "text", 0).alpha.empty());
  EXPECT_TRUE(desktop::renderLine(font, "text", -3).alpha.empty());
  EXPECT_TRUE(desktop::renderLine(none, "text", 20).alpha.empty()) << "no font loaded";
  EXPECT_TRUE(desktop::renderLine(font, std::string(2000, 'W'), 400).alpha.empty())
      << "beyond any useful texture";
  // Blanks have a box but no ink.
  const desktop::LineCoverage blank = desktop::renderLine(font, "   ", 20);
  // Spaces do take up width, so the result must not be mistaken for the failure cases above.
  ASSERT_FALSE(blank.alpha.empty());
  EXPECT_EQ(std::count(blank.alpha.begin(), blank.alpha.end(), 0), static_cast<long>(blank.alpha.size()));
}

}  // namespace
