#pragma once
// One line of text as glyph coverage, the picture the desktop's text textures are made from.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw/font.h"

namespace desktop {

// One line's coverage, 0..255, with the pen starting at x = 0 on the baseline row `ascent`:
// as wide as the line's advances (or its last glyph's ink, if that reaches further), as tall as
// the font's ascent and descent at the size. Empty when there is nothing to draw.
struct LineCoverage {
  int width = 0, height = 0, ascent = 0;
  std::vector<uint8_t> alpha;  // row by row, width x height
};
[[nodiscard]] LineCoverage renderLine(const engine::Font& font, const std::string& text, int pixelSize);

}  // namespace desktop
