#pragma once
// Rows of 32-bit pixels (8 bits a channel, any channel order) written with one colour: copied, or
// blended over what is there. Both keep the bits outside the colour channels as they were.
#include <cstdint>

namespace desktop {

struct RowColor {
  uint32_t value = 0;  // the colour in the pixels' own layout
  uint32_t keep = 0;   // the bits that are not colour (the alpha or padding byte)
  uint8_t alpha = 255;
};

// Opaque: every pixel gets value; the kept bits are those of the row's first pixel.
void copyRow(uint32_t* row, int count, const RowColor& color);
// Each channel becomes (value * alpha + pixel * (255 - alpha)) / 255, rounded to nearest.
void blendRow(uint32_t* row, int count, const RowColor& color);

}  // namespace desktop
