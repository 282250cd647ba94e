#pragma once
// Which part of the canvas a frame must paint again: the canvas keeps its pixels between frames,
// so a frame whose primitives match the last one's paints nothing, and one where a few changed
// paints only the rectangles they covered before and cover now, with the primitives that overlap
// them, in order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/draw/pixel_box.h"

namespace web {

using engine::PixelBox;

// The pixels a primitive may touch (antialiased edges included). Texts are measured with the
// batch's font and given room for the browser's own glyph shapes.
[[nodiscard]] PixelBox primitiveBounds(const engine::Primitive& item, const engine::Font* font);

// Whether the item leaves a mark (the encoder leaves the others out).
[[nodiscard]] bool drawsSomething(const engine::Primitive& item);
// Whether the item is an opaque rectangle whose edges lie a pixel or more outside box, so it
// paints every pixel of box in its own colour, whatever was there.
[[nodiscard]] bool coversBox(const engine::Primitive& item, const PixelBox& box);
struct RepaintPlan {
  enum class Kind : uint8_t { Nothing, Whole, Regions };
  Kind kind = Kind::Whole;
  std::vector<PixelBox> regions;             // inside the viewport, none overlapping
  std::vector<std::vector<uint32_t>> items;  // per region: the primitives to draw, in order
};

class RepaintPlanner {
 public:
  // At most this many rectangles a frame; more are merged into the closest ones.
  static constexpr size_t kMaxRegions = 6;
  // Regions covering more than this share of the viewport: the whole of it is painted.
  static constexpr double kWholeShare = 0.6;

  // What the canvas holds before the frame is painted.
  enum class Canvas : uint8_t {
    Lost,           // not the last picture (resized, or it lost its pixels): paint it whole
    Kept,           // the batch planned last (unless forgetCanvas was called since)
    KeptUnmeasured  // the same, but its texts are drawn in another font than the batch measured
                    // them with: when anything changed, all of it is painted
  };
  // What to paint for batch.
  const RepaintPlan& plan(const engine::PrimitiveBatch& batch, Canvas canvas);
  // The canvas no longer shows what was planned (it was resized or lost its pixels).
  void forgetCanvas() { hasLast_ = false; }
  [[nodiscard]] const RepaintPlan& last() const { return plan_; }

 private:
  void addRegion(PixelBox box);
  void markChanged(size_t index, const engine::Primitive& item, const engine::Font* font);
  void findChanges(const engine::PrimitiveBatch& batch);
  void keep(const engine::PrimitiveBatch& batch);
  void chooseItems(const engine::PrimitiveBatch& batch);

  struct Screen {
    int width = 0, height = 0;
    engine::Color clear;
    engine::Rect viewport;
  };
  RepaintPlan plan_;
  Screen lastScreen_;
  std::vector<engine::Primitive> last_;
  std::vector<PixelBox> lastBounds_, next_;
  std::vector<size_t> changedAt_;  // batch indexes that differ, when the counts match
  bool wholeCopy_ = true;          // last_ must be copied whole (the counts differ)
  const engine::PrimitiveBatch* lastBatch_ = nullptr;
  uint64_t lastBuild_ = 0;
  bool hasLast_ = false;
};

}  // namespace web
