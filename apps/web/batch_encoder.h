#pragma once
// Flattens what a frame paints of a PrimitiveBatch into one float buffer and one string table, so
// the browser glue draws it from a single call.
//
// Floats: header [screenW, screenH, clear r, g, b, a, viewport x, y, w, h, regionCount], then
// blocks of [x, y, w, h, covered, itemCount, items...]. regionCount 0: one block, the whole
// picture (its rectangle is the viewport); else one block per region, painted inside its rectangle
// only (canvas pixels). covered 1: the block's first item hides all of its rectangle (what lies
// under it is left out, and the rectangle needs no clearing first). Per item
//   polygon: [0, r, g, b, a, pointCount, x0, y0, x1, y1, ...]
//   text:    [1, r, g, b, a, anchorX, anchorY, fontSize, align (0 left, 1 centre, 2 right),
//             rotation degrees counter-clockwise, text index]
// Strings: the texts in the order they come, each ended by a NUL byte.
#include <string>
#include <vector>

#include "apps/web/repaint_plan.h"
#include "engine/draw/draw_list.h"

namespace web {

inline constexpr int kBatchHeaderFloats = 11;
inline constexpr float kPolygonTag = 0;
inline constexpr float kTextTag = 1;

class BatchEncoder {
 public:
  // Replaces the previous frame's contents; the buffers keep their capacity. plan: Whole or
  // Regions (a plan of Nothing paints nothing and is not encoded).
  void encode(const engine::PrimitiveBatch& batch, const RepaintPlan& plan);
  // The whole batch.
  void encode(const engine::PrimitiveBatch& batch);
  // Only the batch's texts (for the page's debug hook), as one whole block.
  void encodeTexts(const engine::PrimitiveBatch& batch);
  [[nodiscard]] const std::vector<float>& floats() const { return floats_; }
  [[nodiscard]] const std::string& strings() const { return strings_; }

 private:
  void header(const engine::PrimitiveBatch& batch, size_t regions);
  // Starts a block; returns where its covered flag goes (its item count follows).
  size_t block(float x, float y, float w, float h);
  // The items of a block over box, from the last one that covers it.
  template <class Items>
  void blockItems(const engine::PrimitiveBatch& batch, const PixelBox& box, const Items& indexes,
                  size_t slot);
  // An item that draws something (drawsSomething).
  void item(const engine::Primitive& item);

  std::vector<float> floats_;
  std::string strings_;
  float textIndex_ = 0;
};

}  // namespace web
