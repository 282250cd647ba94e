#pragma once
// Flattens a PrimitiveBatch into one float buffer and one string table, so the
// browser glue draws a whole frame from a single call.
//
// Floats: header [screenW, screenH, clear r, g, b, a, viewport x, y, w, h, itemCount],
// then per item
//   polygon: [0, r, g, b, a, pointCount, x0, y0, x1, y1, ...]
//   text:    [1, r, g, b, a, anchorX, anchorY, fontSize, align (0 left, 1 centre, 2 right),
//             rotation degrees counter-clockwise, text index]
// Strings: the texts in item order, each ended by a NUL byte.
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"

namespace web {

inline constexpr int kBatchHeaderFloats = 11;
inline constexpr float kPolygonTag = 0;
inline constexpr float kTextTag = 1;

class BatchEncoder {
 public:
  // Replaces the previous frame's contents; the buffers keep their capacity.
  void encode(const engine::PrimitiveBatch& batch);
  [[nodiscard]] const std::vector<float>& floats() const { return floats_; }
  [[nodiscard]] const std::string& strings() const { return strings_; }

 private:
  std::vector<float> floats_;
  std::string strings_;
};

}  // namespace web
