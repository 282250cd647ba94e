// What the browser front end paints of a frame: nothing when it matches the last, the regions a
// change covered (before and after) with the primitives over them, or the whole picture.
#include "apps/web/repaint_plan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "apps/web/batch_encoder.h"

namespace {

using Canvas = web::RepaintPlanner::Canvas;
using Kind = web::RepaintPlan::Kind;

engine::Primitive square(float x, float y, float size, engine::Color color = {1, 0, 0, 1}) {
  engine::Primitive p;
  p.kind = engine::Primitive::Kind::Polygon;
  p.polygon.points = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
  p.polygon.color = color;
  return p;
}

// A 400 x 800 screen: a background over all of it, then the items given.
engine::PrimitiveBatch screen(std::vector<engine::Primitive> items) {
  engine::PrimitiveBatch batch;
  batch.screenWidth = 400;
  batch.screenHeight = 800;
  batch.viewport = {0, 0, 400, 800};
  batch.items.push_back(square(0, 0, 800, {0.2f, 0.4f, 0.8f, 1}));
  for (auto& item : items) batch.items.push_back(std::move(item));
  return batch;
}

bool inside(const web::PixelBox& inner, const web::PixelBox& outer) {
  return engine::intersect(inner, outer) == inner;
}

bool covered(const web::PixelBox& box, const web::RepaintPlan& plan) {
  return std::any_of(plan.regions.begin(), plan.regions.end(),
                     [&](const web::PixelBox& r) { return inside(box, r); });
}

std::vector<uint32_t> itemsOf(const web::RepaintPlan& plan) {
  std::vector<uint32_t> all;
  for (const auto& list : plan.items) all.insert(all.end(), list.begin(), list.end());
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

TEST(RepaintPlan, AFrameLikeTheLastPaintsNothing) {
  web::RepaintPlanner planner;
  engine::PrimitiveBatch batch = screen({square(10, 10, 20)});
  EXPECT_EQ(planner.plan(batch, Canvas::Kept).kind, Kind::Whole);  // nothing on the canvas yet
  EXPECT_EQ(planner.plan(batch, Canvas::Kept).kind, Kind::Nothing);
  const engine::PrimitiveBatch copy = batch;  // another batch, the same primitives
  EXPECT_EQ(planner.plan(copy, Canvas::Kept).kind, Kind::Nothing);
}

// The moved square is painted where it was and where it is, with the background and the square
// lying over it, in order; the square far away is left alone. Both ways of telling what changed
// agree: the painter's account of its build, and comparing every primitive.
TEST(RepaintPlan, AMovedSquarePaintsWhereItWasAndIsWithWhatOverlaps) {
  for (const bool painterAccount : {false, true}) {
    SCOPED_TRACE(painterAccount ? "the painter's account" : "compared");
    web::RepaintPlanner planner;
    engine::PrimitiveBatch batch = screen({square(10, 10, 20), square(300, 600, 20), square(45, 15, 20)});
    batch.changes = {1, false, {}};
    planner.plan(batch, Canvas::Kept);
    const web::PixelBox before = web::primitiveBounds(batch.items[1], nullptr);
    batch.items[1] = square(50, 10, 20);
    if (painterAccount) {
      // Also listed: the square that came out the same.
      batch.changes = {2, true, {{1, 1}, {3, 1}}};
    } else {
      batch.changes = {2, false, {}};
    }
    const web::RepaintPlan& plan = planner.plan(batch, Canvas::Kept);
    ASSERT_EQ(plan.kind, Kind::Regions);
    EXPECT_TRUE(covered(before, plan));
    EXPECT_TRUE(covered(web::primitiveBounds(batch.items[1], nullptr), plan));
    EXPECT_EQ(itemsOf(plan), (std::vector<uint32_t>{0, 1, 3}));
    for (const auto& list : plan.items) EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  }
}

TEST(RepaintPlan, AnItemGoneIsPaintedOverAndTheOnesAfterItKeepTheirPlaces) {
  web::RepaintPlanner planner;
  engine::PrimitiveBatch batch = screen({square(10, 10, 20), square(200, 400, 30), square(300, 600, 20)});
  planner.plan(batch, Canvas::Kept);
  const web::PixelBox gone = web::primitiveBounds(batch.items[2], nullptr);
  batch.items.erase(batch.items.begin() + 2);
  const web::RepaintPlan& plan = planner.plan(batch, Canvas::Kept);
  ASSERT_EQ(plan.kind, Kind::Regions);
  EXPECT_TRUE(covered(gone, plan));
  EXPECT_EQ(itemsOf(plan), (std::vector<uint32_t>{0}));
  EXPECT_EQ(planner.plan(batch, Canvas::Kept).kind, Kind::Nothing);  // and then it is still
}

TEST(RepaintPlan, ScatteredChangesMakeAFewRegionsApartThatCoverThemAll) {
  web::RepaintPlanner planner;
  std::vector<engine::Primitive> dots;
  for (int i = 0; i < 12; ++i) dots.push_back(square(20.0f + 30 * i, 40.0f + 60 * i, 6));
  engine::PrimitiveBatch batch = screen(dots);
  planner.plan(batch, Canvas::Kept);
  for (size_t i = 1; i < batch.items.size(); ++i) batch.items[i].polygon.color = {0, 1, 0, 1};
  const web::RepaintPlan& plan = planner.plan(batch, Canvas::Kept);
  ASSERT_EQ(plan.kind, Kind::Regions);
  EXPECT_LE(plan.regions.size(), web::RepaintPlanner::kMaxRegions);
  for (size_t a = 0; a < plan.regions.size(); ++a) {
    for (size_t b = a + 1; b < plan.regions.size(); ++b)
      EXPECT_FALSE(engine::overlaps(plan.regions[a], plan.regions[b]));
  }
  for (size_t i = 1; i < batch.items.size(); ++i) {
    EXPECT_TRUE(covered(web::primitiveBounds(batch.items[i], nullptr), plan)) << "dot " << i;
  }
}

// What makes the whole picture painted again.
TEST(RepaintPlan, WholePictureWhen) {
  struct Case {
    const char* what;
    Canvas canvas;
    void (*change)(engine::PrimitiveBatch&);
  };
  const Case cases[] = {
      {"the canvas lost it", Canvas::Lost, [](engine::PrimitiveBatch&) {}},
      {"the screen was resized", Canvas::Kept, [](engine::PrimitiveBatch& b) { b.screenWidth = 390; }},
      {"the clear colour changed", Canvas::Kept,
       [](engine::PrimitiveBatch& b) {
         b.clearColor = {1, 1, 1, 1};
       }},
      {"the viewport moved", Canvas::Kept, [](engine::PrimitiveBatch& b) { b.viewport.y = 10; }},
      {"most of it changed", Canvas::Kept,
       [](engine::PrimitiveBatch& b) {
         b.items[0].polygon.color = {0, 0, 0, 1};
       }},
      {"texts are in another font and a square moved", Canvas::KeptUnmeasured,
       [](engine::PrimitiveBatch& b) { b.items[1] = square(12, 10, 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    web::RepaintPlanner planner;
    engine::PrimitiveBatch batch = screen({square(10, 10, 20)});
    planner.plan(batch, Canvas::Kept);
    c.change(batch);
    EXPECT_EQ(planner.plan(batch, c.canvas).kind, Kind::Whole);
  }
  // In another font, an unchanged picture is still left as it is.
  web::RepaintPlanner planner;
  const engine::PrimitiveBatch batch = screen({square(10, 10, 20)});
  planner.plan(batch, Canvas::Kept);
  EXPECT_EQ(planner.plan(batch, Canvas::KeptUnmeasured).kind, Kind::Nothing);
}

// A text's box holds its glyphs at any alignment: a centred "100" reaches past its anchor by
// half its width on both sides.
TEST(RepaintPlan, TextBoundsHoldTheLineAtItsAlignment) {
  engine::Primitive text;
  text.kind = engine::Primitive::Kind::Text;
  text.text.anchor = {200, 100};
  text.text.fontSize = 40;
  text.text.text = "100";
  text.text.color = {0, 0, 0, 1};
  const float width = 0.6f * 40 * 3;  // the estimate without a font
  struct Case {
    engine::TextAlign align;
    float left, right;
  };
  for (const Case& c : {Case{engine::TextAlign::Left, 200, 200 + width},
                        Case{engine::TextAlign::Center, 200 - width / 2, 200 + width / 2},
                        Case{engine::TextAlign::Right, 200 - width, 200}}) {
    text.text.align = c.align;
    const web::PixelBox box = web::primitiveBounds(text, nullptr);
    EXPECT_LE(box.x, c.left);
    EXPECT_GE(box.x + box.w, c.right);
    EXPECT_LE(box.y, 100 - 40);  // an ascent of a whole em at least
    EXPECT_GE(box.y + box.h, 100 + 0.3f * 40);
  }
}

// A region lying wholly under an opaque rectangle is painted from the last such rectangle on:
// what is under it is left out, and the page does not clear the region first. A translucent
// rectangle, or one that only reaches the region's edge, hides nothing.
TEST(RepaintPlan, ARegionUnderAnOpaqueRectangleStartsFromIt) {
  struct Case {
    const char* what;
    engine::Primitive panel;
    bool covered;
  };
  const Case cases[] = {
      {"opaque, a pixel past the region", square(0, 0, 200), true},
      {"translucent", square(0, 0, 200, {1, 1, 1, 0.5f}), false},
      {"ending at the region's edge", square(0, 0, 81), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    web::RepaintPlanner planner;
    engine::PrimitiveBatch batch = screen({c.panel, square(40, 40, 20)});
    planner.plan(batch, Canvas::Kept);
    batch.items[2] = square(60, 60, 20);
    const web::RepaintPlan& plan = planner.plan(batch, Canvas::Kept);
    ASSERT_EQ(plan.kind, Kind::Regions);
    ASSERT_EQ(plan.regions.size(), 1u);
    web::BatchEncoder encoder;
    encoder.encode(batch, plan);
    const std::vector<float>& f = encoder.floats();
    ASSERT_GE(f.size(), web::kBatchHeaderFloats + 6u);
    // The opaque background hides the region in any case; painting starts from the panel when
    // the panel hides it too: the panel and the square, else the background as well.
    EXPECT_EQ(f[web::kBatchHeaderFloats + 4], 1);
    EXPECT_EQ(f[web::kBatchHeaderFloats + 5], c.covered ? 2 : 3);
  }
}

}  // namespace
