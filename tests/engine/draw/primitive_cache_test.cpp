// A batch kept between frames (an unchanged item keeps its primitives) holds exactly what a batch
// built afresh from the same list holds, through every kind of change to the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_painter.h"

namespace engine {
namespace {

// Writes the primitives as text, so that two batches compare with one string equality and a
// failure prints both. Numbers go through to_string with six decimals, so smaller differences do
// not show, and of a text's colour only the alpha is written.
std::string describe(const std::vector<Primitive>& prims) {
  std::string out;
  for (const Primitive& p : prims) {
    if (p.kind == Primitive::Kind::Polygon) {
      const Color c = p.polygon.color;
      out += "polygon " + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
             std::to_string(c.a) + ":";
      for (Vec2 q : p.polygon.points) out += " " + std::to_string(q.x) + "," + std::to_string(q.y);
    } else {
      const TextPrim& t = p.text;
      out += "text '" + t.text + "' at " + std::to_string(t.anchor.x) + "," + std::to_string(t.anchor.y) +
             " size " + std::to_string(t.fontSize) + " align " + std::to_string(int(t.align)) + " rot " +
             std::to_string(t.rotation) + " alpha " + std::to_string(t.color.a);
    }
    out += "\n";
  }
  return out;
}

// Holds three sprites that differ in how much they draw: the square gives two primitives (a shape
// and a label), the disc one and the pair two. The index checks at the end of the first test
// depend on these counts.
SpriteCatalogue catalogue() {
  SpriteCatalogue cat;
  std::vector<std::string> errors;
  EXPECT_TRUE(cat.fromJson(R"({"sprites": {
    "square": {"size": [100, 100], "shapes": [{"rect": [0, 0, 1, 1], "c": "#ff8040"}],
               "labels": [{"text": "hi", "at": [0.5, 0.5], "size": 0.2, "c": "#fff"}]},
    "disc": {"size": [100, 100], "shapes": [{"ellipse": [0.5, 0.5, 0.5], "c": "#fff"}]},
    "pair": {"size": [100, 50], "shapes": [{"rect": [0, 0, 0.5, 1], "c": "#00f"}, {"rect": [0.5, 0, 0.5, 1], "c": "#0f0"}]}
  }})",
                           errors, "test.json"));
  for (const auto& e : errors) ADD_FAILURE() << e;
  return cat;
}

// The size is 40 by 40 whatever the sprite's native size, so a pair, natively 100 by 50, is drawn
// stretched.
DrawItem sprite(std::string name, Vec2 center) {
  DrawItem item;
  item.sprite = std::move(name);
  item.center = center;
  item.size = {40, 40};
  return item;
}

// Wrapping is on with a box 60 wide, so a longer string can change how many lines, and so how many
// primitives, the item gives.
DrawItem text(std::string words, Vec2 center) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = std::move(words);
  item.center = center;
  item.size = {60, 40};
  item.fontSize = 12;
  item.wrap = true;
  return item;
}

TEST(PrimitiveCache, AKeptBatchHoldsWhatAFreshOneHoldsThroughEveryChange) {
  SpriteCatalogue cat = catalogue();
  DrawList list;
  list.screenWidth = 200;
  list.screenHeight = 300;
  list.viewport = {0, 0, 200, 300};
  list.items = {sprite("square", {20, 20}), sprite("disc", {60, 20}), text("Score 10", {100, 100}),
                sprite("pair", {140, 20}), sprite("missing", {50, 200})};
  std::vector<DrawItem>& items = list.items;

  PrimitiveBatch kept;
  buildPrimitives(list, cat, kept);
  int inPlace = 0;
  auto check = [&](const std::string& change) {
    const std::vector<Primitive> before = kept.items;
    const uint64_t build = kept.changes.build;
    buildPrimitives(list, cat, kept);
    const PrimitiveBatch fresh = buildPrimitives(list, cat);
    EXPECT_EQ(describe(kept.items), describe(fresh.items)) << "after: " << change;
    // What the batch says it changed: in place, only its repainted primitives may differ.
    EXPECT_EQ(kept.changes.build, build + 1);
    if (kept.changes.inPlace) {
      ++inPlace;
      ASSERT_EQ(kept.items.size(), before.size()) << "after: " << change;
      std::vector<Primitive> unrepainted = kept.items, old = before;
      for (auto r = kept.changes.repainted.rbegin(); r != kept.changes.repainted.rend(); ++r) {
        ASSERT_LE(r->first + r->count, kept.items.size());
        unrepainted.erase(unrepainted.begin() + r->first, unrepainted.begin() + r->first + r->count);
        old.erase(old.begin() + r->first, old.begin() + r->first + r->count);
      }
      EXPECT_EQ(describe(unrepainted), describe(old)) << "after: " << change;
    }
    EXPECT_EQ(kept.clearColor, fresh.clearColor) << "after: " << change;
    EXPECT_EQ(kept.screenWidth, fresh.screenWidth) << "after: " << change;
  };
  // Each change is made to the list left by the one before.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"a move", [&] { items[1].center.x += 0.25f; }},
      {"a turn and a mirror",
       [&] {
         items[0].rotation = 30;
         items[3].size.x = -items[3].size.x;
       }},
      {"a tint and a fade",
       [&] {
         items[0].color = {1, 0, 0, 1};
         items[1].color.a = 0.5f;
       }},
      {"an item faded out, then the next changed too",
       [&] {
         items[1].color.a = 0;
         items[2].center.y += 1;
       }},
      {"faded in again", [&] { items[1].color.a = 1; }},
      {"a radial fill that splits shapes",
       [&] {
         items[1].fill = 0.7f;
         items[1].fillMethod = FillMethod::Radial;
       }},
      {"the fill changed only in method", [&] { items[1].fillMethod = FillMethod::Vertical; }},
      {"a longer text that wraps onto more lines", [&] { items[2].text = "Score 10 of a hundred and more"; }},
      {"the text's alignment and size",
       [&] {
         items[2].align = TextAlign::Right;
         items[2].fontSize = 14;
       }},
      {"another sprite", [&] { items[0].sprite = "pair"; }},
      {"a cover behind the picture",
       [&] {
         items[3].cover = {0, 0, 200, 300};
       }},
      {"held to a clip that cuts it",
       [&] {
         items[1].clip = {items[1].center.x, 0, 200, 300};
       }},
      {"the clip moved", [&] { items[1].clip.x -= 5; }},
      {"laid beside a frame as side art",
       [&] {
         items[3].sides = true;
         items[3].cover = {0, 0, 200, 300};
       }},
      {"an item added in the middle",
       [&] {
         items.insert(items.begin() + 2, sprite("disc", {10, 290}));
       }},
      {"an item removed from the middle", [&] { items.erase(items.begin() + 1); }},
      {"one added and its neighbour moved",
       [&] {
         items.insert(items.begin() + 1, text("new", {30, 150}));
         items[2].center.x -= 3;
       }},
      {"two swapped", [&] { std::swap(items[0], items[1]); }},
      {"a repeat of the item before", [&] { items.insert(items.begin() + 1, items[0]); }},
      {"the last removed", [&] { items.pop_back(); }},
      {"items added at the end",
       [&] {
         items.push_back(sprite("square", {180, 280}));
         items.push_back(sprite("square", {180, 280}));
       }},
      {"the first gone, every other one drawing a different number of shapes",
       [&] {
         items.erase(items.begin());
         for (size_t i = 0; i < items.size(); i += 2) {
           if (items[i].kind == DrawItem::Kind::Sprite)
             items[i].sprite = items[i].sprite == "disc" ? "pair" : "disc";
         }
       }},
      {"the first and the last changed in number, the middle kept",
       [&] {
         items.front().color.a = 0;
         items.back().sprite = "missing";
       }},
      {"every item removed", [&] { items.clear(); }},
      {"a whole new list",
       [&] {
         items = {sprite("pair", {100, 100}), text("Hello", {100, 150})};
       }},
      {"the screen and clear colour",
       [&] {
         list.screenWidth = 400;
         list.clearColor = {0.5f, 0.5f, 0.5f, 1};
       }},
      {"a sprite of the catalogue replaced",
       [&] {
         Sprite red;
         red.name = "pair";
         red.size = {100, 50};
         SpriteShape rect;
         rect.box = {0, 0, 1, 1};
         rect.color = {1, 0, 0, 1};
         red.shapes = {rect};
         EXPECT_TRUE(cat.add(red));
       }},
      {"the catalogue loaded again",
       [&] {
         std::vector<std::string> errors;
         EXPECT_TRUE(cat.fromJson(
             R"({"sprites": {"pair": {"size": [10, 10], "shapes": [{"ellipse": [0.5, 0.5, 0.5], "c": "#123"}]}}})",
             errors));
       }},
  };
  for (const auto& [change, edit] : changes) {
    edit();
    check(change);
  }
  EXPECT_GT(inPlace, 5) << "moves, tints and fills that keep the count change primitives in place";

  // Nothing changed: in place, nothing repainted. One item moved: just its primitives.
  cat = catalogue();
  list.items = {sprite("square", {20, 20}), sprite("pair", {60, 20}), sprite("disc", {100, 20})};
  buildPrimitives(list, cat, kept);
  buildPrimitives(list, cat, kept);
  EXPECT_TRUE(kept.changes.inPlace);
  EXPECT_TRUE(kept.changes.repainted.empty());
  list.items[1].center.y = 50;
  buildPrimitives(list, cat, kept);
  ASSERT_TRUE(kept.changes.inPlace);
  ASSERT_EQ(kept.changes.repainted.size(), 1u);
  EXPECT_EQ(kept.changes.repainted[0].first, 2u);  // after the square's shape and label
  EXPECT_EQ(kept.changes.repainted[0].count, 2u);
}

TEST(PrimitiveCache, ABatchWrittenByOthersOrBuiltFromAnotherCatalogueIsPaintedAgain) {
  SpriteCatalogue cat = catalogue();
  // Holds the same sprite names as the first catalogue but other shapes, so primitives kept from
  // the wrong catalogue show up in the comparison.
  const SpriteCatalogue other = [] {
    SpriteCatalogue c;
    std::vector<std::string> errors;
    EXPECT_TRUE(c.fromJson(R"({"sprites": {
      "square": {"size": [100, 100], "shapes": [{"rect": [0, 0, 0.5, 0.5], "c": "#0f0"}]},
      "disc": {"size": [100, 100], "shapes": [{"rect": [0, 0, 1, 0.5], "c": "#f00"}]},
      "pair": {"size": [100, 100], "shapes": [{"rect": [0, 0, 1, 1], "c": "#f00"}]}}})",
                           errors));
    return c;
  }();
  // Loaded alike, so only which catalogue it is tells them apart.
  ASSERT_EQ(cat.revision(), other.revision());
  DrawList list;
  list.items = {sprite("square", {20, 20}), sprite("disc", {60, 20})};
  PrimitiveBatch kept;
  buildPrimitives(list, cat, kept);

  // The list is the same as in the build before, so the catalogue is the only reason to paint
  // again.
  buildPrimitives(list, other, kept);
  EXPECT_EQ(describe(kept.items), describe(buildPrimitives(list, other).items)) << "another catalogue";

  kept.items.clear();  // as a front end that empties a batch it was handed might
  buildPrimitives(list, other, kept);
  EXPECT_EQ(describe(kept.items), describe(buildPrimitives(list, other).items)) << "emptied by someone else";

  // The catalogue in use, assigned another's contents: the same object, not the same sprites.
  buildPrimitives(list, cat, kept);
  // A copy is needed because the next line overwrites the catalogue, and its old contents are both
  // assigned back and used for the last comparison.
  const SpriteCatalogue before = cat;
  cat = other;
  buildPrimitives(list, cat, kept);
  // The expected batch is built from the source of the assignment, as the catalogue must now draw
  // what that one draws although its address is unchanged.
  EXPECT_EQ(describe(kept.items), describe(buildPrimitives(list, other).items)) << "assigned over";
  cat = before;
  buildPrimitives(list, cat, kept);
  EXPECT_EQ(describe(kept.items), describe(buildPrimitives(list, before).items)) << "assigned back";
}

}  // namespace
}  // namespace engine
