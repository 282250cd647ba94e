#include "engine/draw/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

// Holds the stb_truetype state here, so the header does not need that library.
struct Font::Info {
  stbtt_fontinfo font{};
};

// Defined here because destroying the unique_ptr needs the complete Info type.
Font::Font() = default;
Font::~Font() = default;

bool Font::loadFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the font file " + path;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!loadBytes(std::move(bytes), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool Font::loadBytes(std::vector<uint8_t> bytes, std::string& error) {
  // The old font is dropped first, so after a failed load loaded() is false.
  info_.reset();
  // stb_truetype keeps a pointer into this data instead of copying it, so bytes_ must stay
  // unchanged for as long as info_ is in use.
  bytes_ = std::move(bytes);
  auto info = std::make_unique<Info>();
  // The size check comes before stb_truetype reads the header, as it does no bounds checks of its
  // own. Index 0 picks the first font of a collection.
  const int offset = bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes_.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&info->font, bytes_.data(), offset)) {
    error = "not a TrueType font";
    bytes_.clear();
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info->font, &ascent, &descent, &gap);
  unitsToEm_ = stbtt_ScaleForMappingEmToPixels(&info->font, 1);
  if (!(unitsToEm_ > 0) || ascent - descent <= 0) {
    error = "the font has no usable metrics";
    bytes_.clear();
    return false;
  }
  // With 1000 units per em, ascent 800, descent -200 and gap 200 give 0.8, 0.2 and 1.2. The font's
  // descent is negative below the baseline, hence the minus.
  ascent_ = ascent * unitsToEm_;
  descent_ = -descent * unitsToEm_;
  lineHeight_ = (ascent - descent + gap) * unitsToEm_;
  info_ = std::move(info);
  return true;
}

bool Font::hasGlyph(char32_t c) const {
  return info_ && stbtt_FindGlyphIndex(&info_->font, int(c)) != 0;
}

float Font::advance(char32_t c, float size) const {
  if (!info_) return 0.6f * size;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&info_->font, int(c), &adv, &lsb);
  return adv * unitsToEm_ * size;
}

// Adds up advances only, without kerning, as the rasterizer does when it moves its pen.
float Font::lineWidth(std::string_view line, float size) const {
  float w = 0;
  for (char32_t c : decodeUtf8(line)) w += advance(c, size);
  return w;
}

Font::GlyphBitmap Font::rasterize(char32_t c, float size, float penX, float baselineY) const {
  GlyphBitmap g;
  if (!info_ || !(size > 0)) return g;
  const float scale = unitsToEm_ * size;
  const float shiftX = penX - std::floor(penX), shiftY = baselineY - std::floor(baselineY);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBoxSubpixel(&info_->font, int(c), scale, scale, shiftX, shiftY, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return g;
  g.width = x1 - x0;
  g.height = y1 - y0;
  g.x0 = int(std::floor(penX)) + x0;
  g.y0 = int(std::floor(baselineY)) + y0;
  g.coverage.assign(size_t(g.width) * size_t(g.height), 0);
  stbtt_MakeCodepointBitmapSubpixel(&info_->font, g.coverage.data(), g.width, g.height, g.width, scale, scale,
                                    shiftX, shiftY, int(c));
  return g;
}

std::vector<char32_t> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The lead byte's high bits tell how many bytes follow; 0 marks a stray continuation byte or
    // an invalid lead.
    const size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
    char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // Checked before the loop so that a sequence cut off at the end is not read past it. For E2 82
    // AC, c goes from 2 to 0x82 to 0x20AC.
    bool ok = extra > 0 && i + extra < n;
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      ok = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a good character right after a broken one is still read.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

namespace {
float widthOf(const Font* font, std::string_view s, float size) {
  if (font != nullptr && font->loaded()) return font->lineWidth(s, size);
  return 0.6f * size * float(decodeUtf8(s).size());
}
}  // namespace

TextLayout layoutText(const Font* font, std::string_view text, float size, float maxWidth) {
  TextLayout out;
  const bool real = font != nullptr && font->loaded();
  out.ascent = (real ? font->ascent() : 0.8f) * size;
  out.lineHeight = (real ? font->lineHeight() : 1.2f) * size;
  // Empty text has no lines and zero width and height, but its ascent and line height are set.
  if (text.empty() || !(size > 0)) return out;
  size_t start = 0;
  // The <= lets a final line break add an empty last line: "a\n" gives "a" and "".
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (!(maxWidth > 0) || widthOf(font, para, size) <= maxWidth) {
      out.lines.emplace_back(para);
    } else {
      // Greedy: as many words as fit on each line.
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        const size_t sp = std::min(para.find(' ', i), para.size());
        const std::string_view word = para.substr(i, sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // At 6 pixels a character and a maxWidth of 60, "aaaa bbbb" (54) fits, and adding " cc"
        // (72) starts a new line. The check for an empty line lets a word that is too wide go in
        // without an empty line before it.
        if (!line.empty() && widthOf(font, candidate, size) > maxWidth) {
          out.lines.push_back(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        i = sp + 1;
      }
      out.lines.push_back(std::move(line));
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  for (const auto& l : out.lines) out.width = std::max(out.width, widthOf(font, l, size));
  out.height = float(out.lines.size()) * out.lineHeight;
  return out;
}

}  // namespace engine
