#include "apps/desktop/pixel_rows.h"

#include <cstring>

namespace desktop {
namespace {

// Four pixels at a time in 16-bit lanes (exact: 255 * 255 + 255 fits), with the compiler's
// portable vectors (SSE2 or NEON).
using U8x16 = uint8_t __attribute__((vector_size(16)));
using U16x16 = uint16_t __attribute__((vector_size(32)));
using U32x4 = uint32_t __attribute__((vector_size(16)));

uint32_t blendOne(uint32_t p, const RowColor& c) {
  const uint32_t a = c.alpha, inverse = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t t = ((c.value >> shift) & 0xFF) * a + ((p >> shift) & 0xFF) * inverse + 128;
    out |= (((t + (t >> 8)) >> 8) & 0xFF) << shift;
  }
  return (out & ~c.keep) | (p & c.keep);
}

}  // namespace

void copyRow(uint32_t* row, int count, const RowColor& color) {
  if (count <= 0) return;
  const uint32_t value = color.value | (row[0] & color.keep);
  const U32x4 four = {value, value, value, value};
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    std::memcpy(row + x, &four, sizeof four);
    std::memcpy(row + x + 4, &four, sizeof four);
  }
  for (; x < count; ++x) row[x] = value;
}

void blendRow(uint32_t* row, int count, const RowColor& color) {
  const uint16_t a = color.alpha, inverse = 255 - a;
  U16x16 source;
  for (int i = 0; i < 16; ++i) source[i] = static_cast<uint16_t>(((color.value >> (8 * (i % 4))) & 0xFF) * a);
  const U32x4 keep = {color.keep, color.keep, color.keep, color.keep};
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    U8x16 pixels;
    std::memcpy(&pixels, row + x, sizeof pixels);
    const U16x16 wide = __builtin_convertvector(pixels, U16x16);
    // (t + t / 256) / 256 with t rounded up by 128 is t / 255 rounded to nearest.
    U16x16 t = source + wide * inverse + 128;
    t = (t + (t >> 8)) >> 8;
    const U8x16 blended = __builtin_convertvector(t, U8x16);
    U32x4 out, before;
    std::memcpy(&out, &blended, sizeof out);
    std::memcpy(&before, &pixels, sizeof before);
    out = (out & ~keep) | (before & keep);
    std::memcpy(row + x, &out, sizeof out);
  }
  for (; x < count; ++x) row[x] = blendOne(row[x], color);
}

}  // namespace desktop
