#pragma once
// The game's font: one TrueType file (subset at build time, tools/subset_font.py) read with
// stb_truetype. It gives the metrics every front end lays texts out with, and the glyph
// coverage the headless rasterizer and the desktop's text textures are made of. Sizes are pixels
// per em (the canvas "32px", stb_truetype's em mapping), so the front ends agree.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
 public:
  Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  // Reads a font file; false (and why) when it cannot be read or is not a TrueType font.
  bool loadFile(const std::string& path, std::string& error);
  bool loadBytes(std::vector<uint8_t> bytes, std::string& error);
  [[nodiscard]] bool loaded() const { return info_ != nullptr; }

  // Per em (multiply by the size): ascent above the baseline, descent below it (positive),
  // and the distance from one baseline to the next.
  [[nodiscard]] float ascent() const { return ascent_; }
  [[nodiscard]] float descent() const { return descent_; }
  [[nodiscard]] float lineHeight() const { return lineHeight_; }
  // Advance of one character at a size in pixels per em.
  [[nodiscard]] float advance(char32_t codepoint, float size) const;
  // Width of one line (no line breaks) at a size.
  [[nodiscard]] float lineWidth(std::string_view line, float size) const;
  [[nodiscard]] bool hasGlyph(char32_t codepoint) const;

  // Coverage of one glyph, 0..255, for a glyph whose pen sits at (penX, baselineY) in a picture
  // scaled `size` pixels per em; x0, y0: the bitmap's top-left pixel. Empty for blanks.
  struct GlyphBitmap {
    int x0 = 0, y0 = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
  };
  [[nodiscard]] GlyphBitmap rasterize(char32_t codepoint, float size, float penX, float baselineY) const;

 private:
  struct Info;
  std::vector<uint8_t> bytes_;
  std::unique_ptr<Info> info_;
  float unitsToEm_ = 0;
  float ascent_ = 0.8f, descent_ = 0.2f, lineHeight_ = 1.2f;
};

// Decodes UTF-8; a malformed byte reads as U+FFFD.
[[nodiscard]] std::vector<char32_t> decodeUtf8(std::string_view text);

// A text broken into lines the way every front end draws it: at '\n', and between words where
// maxWidth > 0 and a line would grow wider than it (a word wider than maxWidth keeps its own
// line). Without a font, metrics are estimated (0.6 em a character).
struct TextLayout {
  std::vector<std::string> lines;
  float width = 0;       // widest line, pixels
  float height = 0;      // lines x line height, pixels
  float ascent = 0;      // pixels above the first baseline
  float lineHeight = 0;  // pixels between baselines
};
[[nodiscard]] TextLayout layoutText(const Font* font, std::string_view text, float size, float maxWidth);

}  // namespace engine
