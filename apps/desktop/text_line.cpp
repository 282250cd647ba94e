#include "apps/desktop/text_line.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// Lines wider or taller than this are not drawn (no texture that size is useful).
constexpr long kMaxPixels = 4096L * 1024;

}  // namespace

LineCoverage renderLine(const engine::Font& font, const std::string& text, int pixelSize) {
  LineCoverage line;
  if (!font.loaded() || text.empty() || pixelSize <= 0) return line;
  const auto size = static_cast<float>(pixelSize);
  const std::vector<char32_t> chars = engine::decodeUtf8(text);
  const int ascent = static_cast<int>(std::ceil(font.ascent() * size));
  const int descent = static_cast<int>(std::ceil(font.descent() * size));
  // A line too big for any useful texture is refused before its glyphs are made.
  float advances = 0;
  for (char32_t c : chars) advances += font.advance(c, size);
  if (static_cast<double>(advances + size) * (ascent + descent) > static_cast<double>(kMaxPixels)) return {};
  // Where each glyph lands, for the line's extent (the last one's ink may reach past its advance).
  std::vector<engine::Font::GlyphBitmap> glyphs;
  glyphs.reserve(chars.size());
  float pen = 0;
  int right = 0;
  for (char32_t c : chars) {
    glyphs.push_back(font.rasterize(c, size, pen, static_cast<float>(ascent)));
    const engine::Font::GlyphBitmap& g = glyphs.back();
    if (g.width > 0) right = std::max(right, g.x0 + g.width);
    pen += font.advance(c, size);
  }
  line.width = std::max(static_cast<int>(std::ceil(pen)), right);
  line.height = ascent + descent;
  line.ascent = ascent;
  if (line.width <= 0 || line.height <= 0) return {};
  line.alpha.assign(static_cast<size_t>(line.width) * static_cast<size_t>(line.height), 0);
  for (const engine::Font::GlyphBitmap& g : glyphs) {
    for (int y = 0; y < g.height; ++y) {
      const int ly = g.y0 + y;
      if (ly < 0 || ly >= line.height) continue;
      const uint8_t* src = &g.coverage[static_cast<size_t>(y) * g.width];
      uint8_t* row = &line.alpha[static_cast<size_t>(ly) * line.width];
      for (int x = 0; x < g.width; ++x) {
        const int lx = g.x0 + x;
        if (lx < 0 || lx >= line.width) continue;
        row[lx] = static_cast<uint8_t>(std::min(255, row[lx] + src[x]));  // touching glyphs add up
      }
    }
  }
  return line;
}

}  // namespace desktop
