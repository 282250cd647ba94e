#include "engine/draw/sprite_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/draw/sprite_catalogue.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shoelace formula: the cross products of neighbouring corners add up to twice the enclosed area.
// For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, so the result is 2 / 2
// = 1. An empty list gives 0, since the loop, and with it the modulo by the size, never runs.
float area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    // The modulo joins the last corner to the first. Without it the closing edge would be missing
    // and the result would depend on where the outline starts.
    const Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  // The sum's sign follows the winding direction, so it is dropped: a flipped or reversed outline
  // has the same area.
  return std::fabs(a) / 2;
}

// Adds each polygon on its own, so ground covered by two polygons counts twice. The placeholder
// test relies on that when it expects more than the item's own area. Text runs add nothing.
float totalArea(const std::vector<Primitive>& prims) {
  float a = 0;
  for (const Primitive& p : prims) {
    if (p.kind == Primitive::Kind::Polygon) a += area(p.polygon.points);
  }
  return a;
}

std::vector<Vec2> allPoints(const std::vector<Primitive>& prims) {
  std::vector<Vec2> out;
  for (const Primitive& p : prims) {
    if (p.kind == Primitive::Kind::Polygon)
      out.insert(out.end(), p.polygon.points.begin(), p.polygon.points.end());
  }
  return out;
}

// Uses EXPECT and not ASSERT because the ASSERT macros return without a value, which a function
// returning a catalogue cannot do. Each load error becomes a failure of its own, so its text shows
// up in the test output.
SpriteCatalogue catalogue(const std::string& json) {
  SpriteCatalogue cat;
  std::vector<std::string> errors;
  EXPECT_TRUE(cat.fromJson(json, errors, "test.json"));
  for (const auto& e : errors) ADD_FAILURE() << e;
  return cat;
}

// A full square, a circle filling the box, and a five-pointed star (not convex).
const char* const kShapes = R"({"sprites": {
  "square": {"size": [100, 100], "shapes": [{"rect": [0, 0, 1, 1], "c": "#ff8040cc"}],
             "labels": [{"text": "hi", "at": [0.5, 0.5], "size": 0.2, "c": "#fff"}]},
  "disc": {"size": [100, 100], "shapes": [{"ellipse": [0.5, 0.5, 0.5], "c": "#fff"}]},
  "star": {"size": [100, 100], "shapes": [{"polygon": [0.5,0.55, 0.5,0, 0.62,0.38, 1,0.38, 0.69,0.62, 0.81,1,
                                                       0.5,0.77, 0.19,1, 0.31,0.62, 0,0.38, 0.38,0.38, 0.5,0],
                                           "c": "#fff"}]},
  "corner": {"size": [100, 100], "shapes": [{"rect": [0, 0, 0.1, 0.1], "c": "#fff"}]}
}})";

// Sets only what a sprite item needs. Tint, fill, rotation and cover keep their defaults, which
// the tests then change one at a time.
DrawItem spriteItem(std::string name, Vec2 center, Vec2 size) {
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.sprite = std::move(name);
  item.center = center;
  item.size = size;
  return item;
}

// appendPrimitives adds to the list it is given. Starting from an empty one lets callers use fixed
// indices and counts for this item alone.
std::vector<Primitive> paint(const DrawItem& item, const SpriteCatalogue& cat) {
  std::vector<Primitive> out;
  appendPrimitives(item, cat, out);
  return out;
}

struct FillCase {
  const char* sprite;
  FillMethod method;
  float fill;
  // Equals fill except where fill lies outside 0 to 1: 1.7 expects the whole area and -0.3 expects
  // none.
  float areaShare;  // of the unclipped area
};

TEST(SpritePainterFill, ClipsToTheFilledShareOfTheArea) {
  const SpriteCatalogue cat = catalogue(kShapes);
  // A radial fill is an angle, which equals the share of a square's area only at multiples of an
  // eighth: 0.125 is a 45 degree wedge, a triangle whose legs are half the side, so 1/8 of the
  // area. The disc has no such limit, hence its 0.9. The star is symmetric about x = 0.5, so a
  // half fill halves its area.
  const FillCase cases[] = {
      {"square", FillMethod::Horizontal, 0.5f, 0.5f}, {"square", FillMethod::Vertical, 0.25f, 0.25f},
      {"square", FillMethod::Radial, 0.25f, 0.25f},   {"square", FillMethod::Radial, 0.125f, 0.125f},
      {"square", FillMethod::Radial, 0.5f, 0.5f},     {"square", FillMethod::Radial, 0.75f, 0.75f},
      {"square", FillMethod::Radial, 0.625f, 0.625f}, {"disc", FillMethod::Radial, 0.25f, 0.25f},
      {"disc", FillMethod::Radial, 0.9f, 0.9f},       {"disc", FillMethod::Horizontal, 0.5f, 0.5f},
      {"star", FillMethod::Horizontal, 0.5f, 0.5f},   {"square", FillMethod::Horizontal, 1.7f, 1.0f},
      {"square", FillMethod::Radial, 0.0f, 0.0f},     {"square", FillMethod::Vertical, -0.3f, 0.0f},
  };
  for (const FillCase& c : cases) {
    // Names the failing row, since all rows share the same checks below.
    SCOPED_TRACE(std::string(c.sprite) + " fill " + std::to_string(c.fill) + " method " +
                 std::to_string(static_cast<int>(c.method)));
    // A non-square item: shares hold in the item's own box.
    DrawItem item = spriteItem(c.sprite, {300, 200}, {200, 120});
    // Measured before the fill is set. Dividing by the painted area instead of the ideal one
    // cancels what the disc loses by being drawn with straight edges.
    const float full = totalArea(paint(item, cat));
    // Guards the division below.
    ASSERT_GT(full, 0);
    item.fill = c.fill;
    item.fillMethod = c.method;
    const auto prims = paint(item, cat);
    // The tolerance is one percent of the full area. In the 200 x 120 item the 0.125 case holds
    // only if the angle is taken in the unit box: a true 45 degree wedge on screen would have legs
    // of 60 and 60, or 1800 of 24000, a share of 0.075.
    EXPECT_NEAR(totalArea(prims) / full, c.areaShare, 0.01f);
    // An area of 0 could also come from collapsed polygons or a label left behind, so the empty
    // cases must add no primitive at all.
    if (c.areaShare == 0) {
      EXPECT_TRUE(prims.empty());
    }
  }
}

// Area alone cannot tell which side was kept, so this looks at where the points lie. The item
// spans 50 to 150 on both axes, with y growing downwards.
TEST(SpritePainterFill, KeepsTheRightPart) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawItem item = spriteItem("square", {100, 100}, {100, 100});
  item.fill = 0.3f;
  item.fillMethod = FillMethod::Horizontal;
  // The cut is at 50 + 0.3 * 100 = 80.
  for (Vec2 p : allPoints(paint(item, cat))) EXPECT_LE(p.x, 80 + 0.01f) << "horizontal keeps the left";
  item.fillMethod = FillMethod::Vertical;
  // The kept strip is 30 high and rests on the bottom edge at 150, so it starts at 120.
  for (Vec2 p : allPoints(paint(item, cat))) EXPECT_GE(p.y, 120 - 0.01f) << "vertical keeps the bottom";
  // A quarter turn clockwise from the top: the top-right quarter of the screen.
  item.fill = 0.25f;
  item.fillMethod = FillMethod::Radial;
  const auto quarter = allPoints(paint(item, cat));
  // Without points the loop below would pass without checking anything.
  ASSERT_FALSE(quarter.empty());
  for (Vec2 p : quarter) {
    EXPECT_GE(p.x, 100 - 0.01f);
    EXPECT_LE(p.y, 100 + 0.01f);
  }
  // Rotated items clip in their own box: the kept left part turns with them.
  item.fill = 0.5f;
  item.fillMethod = FillMethod::Horizontal;
  item.rotation = 90;  // the item's left side now faces down
  // Before the turn the kept half spans x 50 to 100, and after it y 100 to 150. A cut made on
  // screen after turning would leave points near y 50 and fail here.
  for (Vec2 p : allPoints(paint(item, cat))) EXPECT_GE(p.y, 100 - 0.01f);
}

// A label is a single text run that is kept or dropped whole, depending on the point it sits at,
// unlike polygons, which are cut.
TEST(SpritePainterFill, LabelsOutsideTheFillAreDropped) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawItem item = spriteItem("square", {100, 100}, {100, 100});
  // Captures the item by reference, so the second call sees the changed fill. The comparison adds
  // 1 for a text run and 0 for a polygon.
  auto countTexts = [&] {
    int n = 0;
    for (const auto& p : paint(item, cat)) n += p.kind == Primitive::Kind::Text;
    return n;
  };
  EXPECT_EQ(countTexts(), 1);
  item.fill = 0.4f;  // the label sits at the centre
  EXPECT_EQ(countTexts(), 0);
}

TEST(SpritePainterTransform, RotationTurnsAboutTheCentre) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawItem item = spriteItem("square", {200, 150}, {80, 40});
  for (float degrees : {0.0f, 30.0f, 90.0f, 217.0f}) {
    SCOPED_TRACE(degrees);
    item.rotation = degrees;
    const auto prims = paint(item, cat);
    ASSERT_EQ(prims.size(), 2u);  // the square and its label
    Vec2 mean{};
    // A weight of 0.25 gives the mean of exactly four corners, which is what an unclipped
    // rectangle yields.
    for (Vec2 p : prims[0].polygon.points) mean = mean + p * 0.25f;
    EXPECT_NEAR(mean.x, 200, 1e-3f);
    EXPECT_NEAR(mean.y, 150, 1e-3f);
    // Turning must not stretch the 80 x 40 box. A rotation applied before the uneven scaling would
    // change this area at 30 degrees.
    EXPECT_NEAR(area(prims[0].polygon.points), 80 * 40, 0.5f);
    // The label's line is centred on the middle: its baseline 0.2 em below it (estimated metrics),
    // "below" turning with the picture.
    const float down = 0.2f * prims[1].text.fontSize, rad = degrees * 3.14159265f / 180;
    // The label is 0.2 of the height 40, so its font size is 8 and down is 1.6. Unturned, the
    // anchor is (200, 151.6). At 90 degrees it is (201.6, 150), because the picture's bottom then
    // faces right.
    EXPECT_NEAR(prims[1].text.anchor.x, 200 + down * std::sin(rad), 1e-3f);
    EXPECT_NEAR(prims[1].text.anchor.y, 150 + down * std::cos(rad), 1e-3f);
    EXPECT_FLOAT_EQ(prims[1].text.rotation, degrees);
  }
  // Counter-clockwise on screen: a quarter turn carries the top-left corner to the bottom-left.
  DrawItem corner = spriteItem("corner", {100, 100}, {100, 100});
  corner.rotation = 90;
  const auto prims = paint(corner, cat);
  ASSERT_EQ(prims.size(), 1u);
  // The small square starts out at 50 to 60 on both axes. The quarter turn keeps its x range and
  // moves y to 140 to 150. A clockwise turn would put it at the top right instead.
  for (Vec2 p : prims[0].polygon.points) {
    EXPECT_LE(p.x, 60.01f);
    EXPECT_GE(p.y, 139.99f);
  }
}

TEST(SpritePainterTransform, ScalesIntoTheItemRectangle) {
  const SpriteCatalogue cat = catalogue(kShapes);
  const auto prims = paint(spriteItem("disc", {50, 60}, {40, 20}), cat);
  // The disc has no label, so its outline is the only primitive.
  ASSERT_EQ(prims.size(), 1u);
  // The item's centre and half sizes give x 50 ± 20 and y 60 ± 10. The two axes scale separately,
  // which turns the circle into an ellipse.
  for (Vec2 p : prims[0].polygon.points) {
    EXPECT_GE(p.x, 30 - 1e-3f);
    EXPECT_LE(p.x, 70 + 1e-3f);
    EXPECT_GE(p.y, 50 - 1e-3f);
    EXPECT_LE(p.y, 70 + 1e-3f);
  }
  // An ellipse of radii 20 and 10; the tessellation loses a little.
  EXPECT_NEAR(area(prims[0].polygon.points), kPi * 20 * 10, kPi * 20 * 10 * 0.02f);
}

// The tint multiplies channel by channel, alpha included. The label must get the same tint as the
// shapes, or a faded picture would keep a bright text.
TEST(SpritePainterColour, TintMultipliesShapeAndLabelColours) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawItem item = spriteItem("square", {0, 0}, {10, 10});
  item.color = {0.5f, 1.0f, 0.5f, 0.5f};
  const auto prims = paint(item, cat);
  ASSERT_EQ(prims.size(), 2u);
  const Color c = prims[0].polygon.color;  // #ff8040cc
  EXPECT_NEAR(c.r, 0.5f, 1e-3f);
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-3f);
  // Blue is 0x40 = 64, so 64 / 255 * 0.5 is about 0.125. Green is multiplied by 1 and stays as it
  // was.
  EXPECT_NEAR(c.b, 0.5f * 64 / 255.0f, 1e-3f);
  EXPECT_NEAR(c.a, 0.5f * 204 / 255.0f, 1e-3f);
  // The label is white, so the product is the tint itself.
  EXPECT_EQ(prims[1].text.color, (Color{0.5f, 1.0f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(prims[1].text.fontSize, 2.0f);  // 0.2 of the item's height
}

TEST(SpritePainterItems, SolidsTextsAndInvisibleItems) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawItem solid;
  solid.kind = DrawItem::Kind::Solid;
  solid.center = {10, 20};
  solid.size = {8, 4};
  solid.color = {0.1f, 0.2f, 0.3f, 0.4f};
  auto prims = paint(solid, cat);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].polygon.color, solid.color);
  // One quad of 8 x 4.
  EXPECT_NEAR(area(prims[0].polygon.points), 32, 1e-3f);

  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.center = {100, 50};
  text.size = {60, 20};
  text.text = "Score";
  text.fontSize = 18;
  text.align = TextAlign::Left;
  prims = paint(text, cat);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].kind, Primitive::Kind::Text);
  EXPECT_EQ(prims[0].text.text, "Score");
  // Without a font: 1.2 em lines, 0.8 em ascent, so the one line's baseline is 0.2 em below the middle.
  EXPECT_NEAR(prims[0].text.anchor.x, 70, 1e-4);
  // With font size 18 the baseline is at 50 + 3.6 = 53.6. The x of 70 above is the box's left
  // edge, 100 - 60 / 2.
  EXPECT_NEAR(prims[0].text.anchor.y, 50 + 0.2f * 18, 1e-4);
  EXPECT_EQ(prims[0].text.align, TextAlign::Left);
  text.align = TextAlign::Right;
  // The anchor moves to the edge the text is aligned to, here 100 + 60 / 2.
  EXPECT_NEAR(paint(text, cat)[0].text.anchor.x, 130, 1e-4);
  // Wrapping breaks between words at the box's width, one run a line, the block centred.
  text.align = TextAlign::Center;
  text.text = "Score board";
  text.wrap = true;
  prims = paint(text, cat);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_EQ(prims[0].text.text, "Score");
  EXPECT_EQ(prims[1].text.text, "board");
  // Baselines lie one line height apart, 1.2 * 18 = 21.6.
  EXPECT_NEAR(prims[1].text.anchor.y - prims[0].text.anchor.y, 1.2f * 18, 1e-3);
  // Two lines make a block 43.2 high centred on 50, so the first line's middle is at 39.2 and its
  // baseline 3.6 lower, at 42.8.
  EXPECT_NEAR(prims[0].text.anchor.y, 50 - 0.6f * 18 + 0.2f * 18, 1e-3);
  text.wrap = false;
  // Without wrapping the same text stays one run, though it is wider than the box.
  EXPECT_EQ(paint(text, cat).size(), 1u);

  DrawItem hidden = spriteItem("square", {0, 0}, {10, 10});
  hidden.color.a = 0;
  // Nothing at all is added for alpha 0, not even the label. The same goes for an item with no
  // width and for a text with alpha 0.
  EXPECT_TRUE(paint(hidden, cat).empty());
  hidden = spriteItem("square", {0, 0}, {0, 10});
  EXPECT_TRUE(paint(hidden, cat).empty());
  text.color.a = 0;
  EXPECT_TRUE(paint(text, cat).empty());
}

// A wide window, 1600 x 900, with the 720 x 1280 frame in its middle columns (506.25 px wide).
const char* const kRooms = R"({"sprites": {
  "flat": {"size": [16, 16], "shapes": [{"rect": [0, 0, 1, 1], "c": "#336699"}]},
  "room": {"size": [720, 1280], "shapes": [{"rect": [0, 0, 1, 0.7], "c": "#ddeeff"},
                                           {"rect": [0, 0.7, 1, 0.3], "c": "#886644"}]},
  "room_sides": {"size": [300, 1280], "shapes": [{"rect": [0, 0, 0.5, 1], "c": "#ff0000"},
                                                 {"rect": [0.5, 0, 0.5, 1], "c": "#00ff00"}]},
  "hall": {"size": [720, 1280], "shapes": [{"rect": [0, 0, 1, 1], "c": "#aabbcc"},
                                           {"ellipse": [0.5, 0.5, 0.2], "c": "#ffffff"}]},
  "ball": {"size": [100, 100], "shapes": [{"ellipse": [0.5, 0.5, 0.5], "c": "#ffffff"}]}
}})";
constexpr float kFrameLeft = (1600 - 506.25f) / 2, kFrameRight = kFrameLeft + 506.25f;
const Rect kColumns{kFrameLeft, 0, 506.25f, 900};
const Rect kWindow{0, 0, 1600, 900};

DrawItem background(const std::string& sprite) {
  DrawItem bg = spriteItem(sprite, {800, 450}, {506.25f, 900});
  bg.cover = kWindow;
  bg.clip = kColumns;
  return bg;
}

// The area of the primitives of one colour that lies left of the frame, inside it, right of it.
struct Spread {
  float left = 0, inside = 0, right = 0;
};
Spread spreadOf(const std::vector<Primitive>& prims, Color color) {
  Spread s;
  for (const Primitive& p : prims) {
    if (p.kind != Primitive::Kind::Polygon || !(p.polygon.color == color)) continue;
    float lo = 1e9f, hi = -1e9f;
    for (Vec2 v : p.polygon.points) lo = std::fmin(lo, v.x), hi = std::fmax(hi, v.x);
    const float a = area(p.polygon.points);
    (hi <= kFrameLeft + 0.01f ? s.left : lo >= kFrameRight - 0.01f ? s.right : s.inside) += a;
  }
  return s;
}

TEST(SpritePainterWide, BesideTheFrameAPlainBackgroundStretchesAndAPictureShowsItsSideArt) {
  const SpriteCatalogue cat = catalogue(kRooms);
  const Color blue = Color{0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1};
  // One plain colour: stretched over the whole window, then itself in the frame.
  auto prims = paint(background("flat"), cat);
  ASSERT_EQ(prims.size(), 2u);
  EXPECT_NEAR(area(prims[0].polygon.points), 1600 * 900, 1);
  EXPECT_NEAR(area(prims[1].polygon.points), 506.25f * 900, 1);
  EXPECT_EQ(prims[0].polygon.color, blue);
  EXPECT_EQ(prims[1].polygon.color, blue);
  // A see-through veil is drawn once, stretched, so it does not darken twice where both lie.
  DrawItem veil = background("");
  veil.kind = DrawItem::Kind::Solid;
  veil.color = {0, 0, 0, 0.5f};
  prims = paint(veil, cat);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_NEAR(area(prims[0].polygon.points), 1600 * 900, 1);

  // A picture with side art: its copies (300 x 1280 units: 210.9 px at the frame's height) laid
  // from the frame's edges outwards, the left ones mirrored, never a stretched copy of the room.
  prims = paint(background("room"), cat);
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  const float tile = 900 * 300.f / 1280;
  const Spread r = spreadOf(prims, red), g = spreadOf(prims, green);
  EXPECT_EQ(r.inside + g.inside, 0);
  // Right of the frame: red half first (the art's inner edge), every copy whole even past the
  // window; left: mirrored, so the red half again meets the frame.
  const int copies = int(std::ceil((1600 - kFrameRight) / tile));
  EXPECT_NEAR(r.right + g.right, copies * tile * 900, 2);
  EXPECT_NEAR(r.left + g.left, copies * tile * 900, 2);
  bool redAtRightEdge = false, redAtLeftEdge = false;
  for (const Primitive& p : prims) {
    if (!(p.polygon.color == red)) continue;
    for (Vec2 v : p.polygon.points) {
      redAtRightEdge = redAtRightEdge || std::fabs(v.x - kFrameRight) < 0.01f;
      redAtLeftEdge = redAtLeftEdge || std::fabs(v.x - kFrameLeft) < 0.01f;
    }
  }
  EXPECT_TRUE(redAtRightEdge);
  EXPECT_TRUE(redAtLeftEdge);
  EXPECT_NEAR(totalArea(prims), 2 * copies * tile * 900 + 506.25f * 900, 4);

  // A picture without side art: its ground colour beside the frame, its details stay in it.
  prims = paint(background("hall"), cat);
  const Color ground{0xaa / 255.f, 0xbb / 255.f, 0xcc / 255.f, 1}, white{1, 1, 1, 1};
  const Spread h = spreadOf(prims, ground);
  EXPECT_NEAR(h.left, kFrameLeft * 900, 1);
  EXPECT_NEAR(h.right, (1600 - kFrameRight) * 900, 1);
  const Spread w = spreadOf(prims, white);
  EXPECT_EQ(w.left + w.right, 0);
  EXPECT_GT(w.inside, 0);

  // Nothing beside the frame where the picture covers the screen already.
  DrawItem whole = background("room");
  whole.cover = {0, 0, 506, 900};
  EXPECT_EQ(paint(whole, cat).size(), 2u);
}

TEST(SpritePainterWide, SideArtItemLaysItsSpriteOnBothSidesAndNothingWithoutIt) {
  const SpriteCatalogue cat = catalogue(kRooms);
  DrawItem sides = spriteItem("room_sides", {800, 450}, {506.25f, 900});
  sides.sides = true;
  sides.cover = kWindow;
  const auto prims = paint(sides, cat);
  const float tile = 900 * 300.f / 1280;
  const int copies = int(std::ceil((1600 - kFrameRight) / tile));
  EXPECT_EQ(prims.size(), size_t(2 * copies * 2));
  EXPECT_NEAR(totalArea(prims), 2 * copies * tile * 900, 4);
  const Spread r = spreadOf(prims, Color{1, 0, 0, 1});
  EXPECT_EQ(r.inside, 0);
  // A scene without side art: the camera's colour shows (nothing is drawn, no placeholder).
  sides.sprite = "sides_NoSuchScene";
  EXPECT_TRUE(paint(sides, cat).empty());
}

TEST(SpritePainterWide, AClipCutsPolygonsAtItsEdgesAndDropsTextLinesWhoseMiddleIsOutside) {
  const SpriteCatalogue cat = catalogue(std::string(kShapes));
  const Rect clip{100, 0, 200, 400};
  struct Case {
    const char* what;
    const char* sprite;
    Vec2 center;
    float keptArea;  // of the polygons, px²
  };
  const Case cases[] = {
      {"inside: as it is", "disc", {200, 200}, kPi * 40 * 40},
      {"straddling the left edge: the inner half", "square", {100, 200}, 40 * 80},
      {"straddling the right edge: the inner half", "square", {300, 200}, 40 * 80},
      {"a star (not convex) across the edge: only inside", "star", {100, 200}, -1},
      {"wholly beside it: nothing", "disc", {40, 200}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawItem item = spriteItem(c.sprite, c.center, {80, 80});
    item.clip = clip;
    const auto prims = paint(item, cat);
    for (Vec2 v : allPoints(prims)) EXPECT_TRUE((Rect{99.99f, -0.01f, 200.02f, 400.02f}.contains(v))) << v.x;
    if (c.keptArea >= 0) {
      EXPECT_NEAR(totalArea(prims), c.keptArea, c.keptArea * 0.02f + 0.5f);
    }
    if (std::string(c.sprite) == "star") {
      DrawItem whole = item;
      whole.clip = {};
      const float all = totalArea(paint(whole, cat));
      EXPECT_GT(totalArea(prims), 0.3f * all);
      EXPECT_LT(totalArea(prims), 0.7f * all);
    }
  }
  // A text line stays while its middle is inside (a glyph cannot be cut), else it goes.
  for (const auto& [x, kept] : {std::pair{150.f, true}, std::pair{95.f, true}, std::pair{40.f, false}}) {
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.text = "Hi";
    text.fontSize = 20;
    text.center = {x, 200};
    text.size = {100, 30};
    text.clip = {80, 0, 200, 400};
    EXPECT_EQ(paint(text, cat).size(), kept ? 1u : 0u) << x;
  }
}

TEST(SpritePainterItems, MissingSpriteDrawsANamedPlaceholder) {
  const SpriteCatalogue cat = catalogue(kShapes);
  const DrawItem item = spriteItem("no_such_sprite", {100, 100}, {80, 80});
  const auto prims = paint(item, cat);
  bool magenta = false, black = false, named = false;
  for (const Primitive& p : prims) {
    if (p.kind == Primitive::Kind::Text) {
      named = named || p.text.text == "no_such_sprite";
      EXPECT_GT(p.text.fontSize, 0);
      continue;
    }
    magenta = magenta || p.polygon.color == Color{1, 0, 1, 1};
    black = black || p.polygon.color == Color{0, 0, 0, 1};
    // The item spans 60 to 140, and the rectangle is that box with 0.001 of slack on each side.
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    for (Vec2 v : p.polygon.points) EXPECT_TRUE((Rect{60 - 1e-3f, 60 - 1e-3f, 80.002f, 80.002f}.contains(v)));
  }
  EXPECT_TRUE(magenta);
  EXPECT_TRUE(black);
  EXPECT_TRUE(named);
  // Overlaps count again in totalArea: the background gives 1.0 of the box and what lies on it
  // another 0.7.
  EXPECT_NEAR(totalArea(prims), 80 * 80 * 1.7f, 80 * 80 * 0.05f);  // background, checks and the name band
}

// Items must come out in list order, since that is the order they cover each other in. The screen
// values are copied across from the list.
TEST(SpritePainterBatch, KeepsOrderAndScreen) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawList list;
  list.screenWidth = 320;
  list.screenHeight = 480;
  list.viewport = {0, 10, 320, 460};
  list.clearColor = {0.2f, 0.2f, 0.2f, 1};
  list.items.push_back(spriteItem("disc", {10, 10}, {10, 10}));
  DrawItem solid;
  solid.kind = DrawItem::Kind::Solid;
  solid.size = {5, 5};
  solid.color = {0, 1, 0, 1};
  list.items.push_back(solid);
  const PrimitiveBatch batch = buildPrimitives(list, cat);
  EXPECT_EQ(batch.screenWidth, 320);
  EXPECT_EQ(batch.screenHeight, 480);
  EXPECT_EQ(batch.clearColor, list.clearColor);
  EXPECT_FLOAT_EQ(batch.viewport.y, 10);
  ASSERT_EQ(batch.items.size(), 2u);
  // Each of the two items makes one primitive, so batch indices match list indices: the untinted
  // white disc first, then the green solid.
  EXPECT_EQ(batch.items[0].polygon.color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(batch.items[1].polygon.color, (Color{0, 1, 0, 1}));
}

// Building into a batch that already holds a larger picture must leave no trace of it, neither
// extra items nor old points, colours or strings inside reused slots.
TEST(SpritePainterBatch, AReusedBatchMatchesAFreshOne) {
  const SpriteCatalogue cat = catalogue(kShapes);
  DrawList big, small;
  for (const char* name : {"disc", "square", "star", "missing"})
    big.items.push_back(spriteItem(name, {5, 5}, {9, 9}));
  DrawItem text;
  text.kind = DrawItem::Kind::Text;
  text.text = "score";
  text.fontSize = 10;
  // The text goes first so that slot 0, the disc's polygon in the big batch, has to change its
  // kind.
  small.items = {text, spriteItem("square", {1, 2}, {3, 4})};
  PrimitiveBatch batch;
  buildPrimitives(big, cat, batch);
  buildPrimitives(small, cat, batch);
  const PrimitiveBatch fresh = buildPrimitives(small, cat);
  ASSERT_EQ(batch.items.size(), fresh.items.size());
  // Polygon and text fields are both compared whatever the kind is, because leftovers would sit in
  // the half that the kind does not use.
  for (size_t i = 0; i < fresh.items.size(); ++i) {
    EXPECT_EQ(batch.items[i].kind, fresh.items[i].kind);
    EXPECT_EQ(batch.items[i].polygon.points, fresh.items[i].polygon.points);
    EXPECT_EQ(batch.items[i].polygon.color, fresh.items[i].polygon.color);
    EXPECT_EQ(batch.items[i].text.text, fresh.items[i].text.text);
    EXPECT_EQ(batch.items[i].text.anchor, fresh.items[i].text.anchor);
  }
}

// --- catalogue -------------------------------------------------------------------------------

TEST(SpriteCatalogueLoad, ReadsShapesLabelsAndSizes) {
  const SpriteCatalogue cat = catalogue(R"({"sprites": {
    "wide": {"size": [200, 100], "shapes": [
      {"ellipse": [0.5, 0.5, 0.5], "c": "#f00"},
      {"roundrect": [0, 0, 1, 1, 0.5], "c": "#00ff0080"},
      {"line": [0, 0.5, 1, 0.5, 0.1], "c": "#00f", "round": true}],
     "labels": [{"text": "OK", "at": [0.2, 0.8], "size": 0.3, "align": "right"}]}}})");
  ASSERT_TRUE(cat.has("wide"));
  EXPECT_FALSE(cat.has("narrow"));
  EXPECT_EQ(cat.find("narrow"), nullptr);
  EXPECT_EQ(cat.nativeSize("wide"), (Vec2{200, 100}));
  // An unknown name gives a zero size instead of an error, just as find gives null.
  EXPECT_EQ(cat.nativeSize("narrow"), (Vec2{}));
  EXPECT_EQ(cat.names(), std::vector<std::string>{"wide"});
  const Sprite& s = *cat.find("wide");
  ASSERT_EQ(s.shapes.size(), 3u);
  EXPECT_EQ(s.shapes[0].color, (Color{1, 0, 0, 1}));
  EXPECT_NEAR(s.shapes[1].color.a, 128 / 255.0f, 1e-6f);
  ASSERT_EQ(s.labels.size(), 1u);
  EXPECT_EQ(s.labels[0].align, TextAlign::Right);
  // The label names no colour, so it falls back to opaque white.
  EXPECT_EQ(s.labels[0].color, (Color{1, 1, 1, 1}));

  // Drawn at its native size, the circle's radius (half the shorter side) is 50 both ways.
  const auto prims = paint(spriteItem("wide", {100, 50}, {200, 100}), cat);
  // The label may add a further primitive after the three shapes, so this asks for a minimum.
  ASSERT_GE(prims.size(), 3u);
  // Measures each point's distance from the item's centre. Had the radius been scaled by each side
  // on its own, the points at the left and right would be 100 away.
  for (Vec2 p : prims[0].polygon.points) EXPECT_NEAR(std::hypot(p.x - 100, p.y - 50), 50, 0.01f);
  // A pill: half-circle ends of radius 50, so the area is a 100 x 100 square plus a circle.
  EXPECT_NEAR(area(prims[1].polygon.points), 100 * 100 + kPi * 50 * 50, 150);
  // The line: a 200 x 10 quad plus round ends of radius 5.
  EXPECT_NEAR(area(prims[2].polygon.points), 200 * 10, 1e-2f);
}

struct BrokenCase {
  const char* json;
  // JSON Pointer to the entry at fault. Inside a name, "/" is written ~1 and "~" is written ~0, so
  // the sprite "a/b~c" appears as a~1b~0c.
  const char* pointer;
  // Only a fragment of the message, so the wording around it may change freely.
  const char* message;
};

TEST(SpriteCatalogueLoad, ReportsBrokenEntriesByPointer) {
  // Each row holds one fault, which must give exactly one error. A missing key is reported at the
  // path where it should have been. Text that does not parse is reported at "/", and so is 1e400,
  // which is too large for a double.
  const BrokenCase cases[] = {
      {R"({"sprites": {"a": {"shapes": []}}})", "/sprites/a/size", "expected an array of 2 numbers"},
      {R"({"sprites": {"a": {"size": [0, 10], "shapes": []}}})", "/sprites/a/size", "above 0"},
      {R"({"sprites": {"a": {"size": [1, 1]}}})", "/sprites/a/shapes", "expected an array of shapes"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/rect", "4 numbers"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, "1"], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/rect", "4 numbers"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1]}]}}})", "/sprites/a/shapes/0/c",
       "expected a colour"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "c": "#12345"}]}}})",
       "/sprites/a/shapes/0/c", "expected a colour"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "c": "red"}]}}})",
       "/sprites/a/shapes/0/c", "expected a colour"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"circle": [0, 0, 1], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0", "one of the keys rect"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"sprite": "b", "at": [0, 0, 1, 1]}]}}})",
       "/sprites/a/shapes/0/sprite", "there is no \"b\""},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"sprite": "a", "at": [0, 0, 1, 1]}]}}})",
       "/sprites/a/shapes/0/sprite", "leads back here"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"sprite": 4, "at": [0, 0, 1, 1]}]}}})",
       "/sprites/a/shapes/0/sprite", "the name of a sprite"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": []}, "b": {"size": [1, 1], "shapes": [{"sprite": "a"}]}}})",
       "/sprites/b/shapes/0/at", "4 numbers"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0,0,1,1], "ellipse": [0,0,1], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0", "only one of the keys"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0,0,1,1], "c": "#fff", "z": 1}]}}})",
       "/sprites/a/shapes/0/z", "unknown key"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"roundrect": [0,0,1,1,0.9], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/roundrect", "radius from 0 to 0.5"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"ellipse": [0,0,-1], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/ellipse", "radii of 0 or more"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"polygon": [0,0,1,1], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/polygon", "at least 6 numbers"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"polygon": [0,0,1,1,0,1,0], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/polygon", "even count"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"line": [0,0,1,1], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/line", "odd count"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"line": [0,0,1,1,0], "c": "#fff"}]}}})",
       "/sprites/a/shapes/0/line", "width above 0"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0,0,1,1], "c": "#fff", "round": true}]}}})",
       "/sprites/a/shapes/0/round", "on a line only"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "labels": [{"at": [0, 0], "size": 1}]}}})",
       "/sprites/a/labels/0/text", "expected a string"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "labels": [{"text": "x", "size": 1}]}}})",
       "/sprites/a/labels/0/at", "2 numbers"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "labels": [{"text": "x", "at": [0, 0], "size": 0}]}}})",
       "/sprites/a/labels/0/size", "above 0"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "labels": [{"text": "x", "at": [0, 0], "size": 1,
          "align": "middle"}]}}})",
       "/sprites/a/labels/0/align", "\"left\", \"center\" or \"right\""},
      {R"({"sprites": {"a/b~c": {"size": [1, 1], "shapes": 3}}})", "/sprites/a~1b~0c/shapes",
       "array of shapes"},
      {R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "colour": 1}}})", "/sprites/a/colour",
       "unknown key"},
      {R"({"sprites": {"a": 5}})", "/sprites/a", "expected a sprite object"},
      {R"({"sprites": [1, 2]})", "/sprites", "expected an object of sprites by name"},
      {R"([])", "/sprites", "expected an object of sprites by name"},
      {R"({"sprites": {"a": {"size": [1, 1e400], "shapes": []}}})", "/", "expected valid JSON"},
      {R"({"sprites": {"a": )", "/", "expected valid JSON"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.json);
    SpriteCatalogue cat;
    std::vector<std::string> errors;
    EXPECT_FALSE(cat.fromJson(c.json, errors, "art/broken.json"));
    // Stops here when the count is wrong, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the very start, so 0 means "begins with". The
    // closing ": " in the prefix keeps /sprites/a from also matching /sprites/a/size.
    EXPECT_EQ(errors[0].rfind(std::string("art/broken.json: ") + c.pointer + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
  }
}

TEST(SpriteCatalogueLoad, ABrokenSpriteLeavesTheOthersLoaded) {
  SpriteCatalogue cat;
  std::vector<std::string> errors;
  EXPECT_FALSE(cat.fromJson(R"({"sprites": {
      "good": {"size": [10, 10], "shapes": [{"rect": [0, 0, 1, 1], "c": "#fff"}]},
      "bad": {"size": [10, 10], "shapes": [{"rect": [0, 0, 1, 1], "c": "#ff"}]},
      "also_good": {"size": [5, 5], "shapes": []}}})",
                            errors, "mixed.json"));
  EXPECT_EQ(errors.size(), 1u);
  // Names come back in alphabetical order, not in the order of the file.
  EXPECT_EQ(cat.names(), (std::vector<std::string>{"also_good", "good"}));
  // The broken one draws as the placeholder, not as nothing.
  bool named = false;
  for (const auto& p : paint(spriteItem("bad", {0, 0}, {10, 10}), cat)) {
    named = named || (p.kind == Primitive::Kind::Text && p.text.text == "bad");
  }
  EXPECT_TRUE(named);
}

TEST(SpriteCatalogueLoad, SpritesDrawOtherSpritesIntoBoxes) {
  const SpriteCatalogue cat = catalogue(R"({"sprites": {
    "face": {"size": [50, 50], "shapes": [{"rect": [0, 0, 1, 1], "c": "#ff0000"}],
             "labels": [{"text": "eye", "at": [0.5, 0.5], "size": 0.5}]},
    "person": {"size": [100, 200], "shapes": [
      {"rect": [0, 0, 1, 1], "c": "#0000ff"},
      {"sprite": "face", "at": [0.25, 0, 0.5, 0.25], "c": "#ffffff80"}]}}})");
  const Sprite& person = *cat.find("person");
  // The drawn sprite's polygons are merged into the drawing one, so person holds its own rectangle
  // and then the face's.
  ASSERT_EQ(person.polygons.size(), 2u);
  const UnitPolygon& face = person.polygons[1];
  // The reference's colour multiplies the face's own: red stays 1 and the alpha becomes 0x80 /
  // 255.
  EXPECT_NEAR(face.color.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(face.color.r, 1);
  for (Vec2 v : face.points) EXPECT_TRUE((Rect{0.25f, 0, 0.5f, 0.25f}.contains(v)));
  ASSERT_EQ(person.labels.size(), 1u);
  // The label's point (0.5, 0.5) maps to 0.25 + 0.5 * 0.5 = 0.5 across and 0 + 0.5 * 0.25 = 0.125
  // down. Its size shrinks with the box's height, 0.5 * 0.25.
  EXPECT_EQ(person.labels[0].at, (Vec2{0.5f, 0.125f}));
  EXPECT_FLOAT_EQ(person.labels[0].size, 0.125f);

  // A sprite drawing a broken one is left out too (and so draws as the placeholder).
  SpriteCatalogue broken;
  std::vector<std::string> errors;
  EXPECT_FALSE(broken.fromJson(R"({"sprites": {
    "face": {"size": [50, 50], "shapes": [{"rect": [0, 0, 1, 1]}]},
    "person": {"size": [1, 2], "shapes": [{"sprite": "face", "at": [0, 0, 1, 1]}]},
    "loop1": {"size": [1, 1], "shapes": [{"sprite": "loop2", "at": [0, 0, 1, 1]}]},
    "loop2": {"size": [1, 1], "shapes": [{"sprite": "loop1", "at": [0, 0, 1, 1]}]},
    "fine": {"size": [1, 1], "shapes": []}}})",
                               errors, "t.json"));
  EXPECT_EQ(broken.names(), std::vector<std::string>{"fine"});
  // The order shows references being followed depth first. loop1 asks for loop2, whose reference
  // leads back to loop1, so the cycle is reported on loop2. loop1 is then reported for drawing a
  // broken sprite, as person is for face.
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_NE(errors[0].find("/sprites/face/shapes/0/c"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("/sprites/loop2/shapes/0/sprite: expected a sprite that does not draw"),
            std::string::npos)
      << errors[1];
  EXPECT_NE(errors[2].find("/sprites/loop1/shapes/0/sprite: expected a sprite that loads"), std::string::npos)
      << errors[2];
  EXPECT_NE(
      errors[3].find("/sprites/person/shapes/0/sprite: expected a sprite that loads (\"face\" is broken)"),
      std::string::npos)
      << errors[3];
}

TEST(SpriteCatalogueLoad, MissingFileAndGarbageAreReported) {
  SpriteCatalogue cat;
  std::vector<std::string> errors;
  EXPECT_FALSE(cat.load("/nonexistent/dir/sprites.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/nonexistent/dir/sprites.json: cannot open"), std::string::npos);
  // Emptied so that the count below belongs to the garbage alone.
  errors.clear();
  // The length is given because the text holds a NUL after 12 bytes, where a plain C string would
  // end.
  const std::string garbage("\xff\xfe{\"sprites\"\0\x01", 14);
  EXPECT_NO_THROW(EXPECT_FALSE(cat.fromJson(garbage, errors)));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(cat.empty());
}

// --- the game's art ----------------------------------------------------------------------------

TEST(GameSprites, LoadCleanlyWithEveryPictureTheGameNames) {
  SpriteCatalogue cat;
  std::vector<std::string> errors;
  EXPECT_TRUE(cat.load(std::string(POCKET_ASSETS_DIR) + "/sprites.json", errors));
  for (const auto& e : errors) ADD_FAILURE() << e;
  // A name that is absent from the art file would show up in the game only as a placeholder, so a
  // new picture name belongs in this list too.
  const char* const required[] = {
      "splash_logo",   "bg_menu",        "bg_selection",   "bg_road",        "bg_ward",
      "title_logo",    "doctor",         "patient_0",      "patient_1",      "patient_2",
      "patient_3",     "patient_card_0", "patient_card_1", "patient_card_2", "patient_card_3",
      "ambulance",     "ambulance_open", "car_red",        "car_blue",       "car_yellow",
      "traffic_light", "door_left",      "door_right",     "hospital_front", "btn_play",
      "btn_yes",       "btn_no",         "btn_more_games", "btn_back",       "btn_green",
      "btn_red",       "panel",          "panel_consent",  "loading_bar_bg", "loading_bar_fill",
      "guide_hand",    "stretcher",      "white",          "circle",         "star",
      "heart",         "cross"};
  for (const char* name : required) {
    const Sprite* s = cat.find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_FALSE(s->polygons.empty()) << name;
    for (const UnitPolygon& p : s->polygons) {
      for (Vec2 v : p.points) {
        // Points may stick out of the unit box by 0.02 on each side, that is from -0.02 to 1.02.
        EXPECT_TRUE((Rect{-0.02f, -0.02f, 1.04f, 1.04f}.contains(v)))
            << name << " has a point outside its box";
      }
    }
  }
  // The name is in the list above, so find has already been shown to give a sprite. The size is
  // tested first so that labels[0] is not read from an empty list.
  EXPECT_TRUE(cat.find("title_logo")->labels.size() >= 1 &&
              cat.find("title_logo")->labels[0].text == "Pocket Clinic");
}

}  // namespace
}  // namespace engine
