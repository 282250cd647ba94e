// The catalogue parsed as sprites are first asked for, against the one parsed at load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_painter.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, not an error; the caller below then finds no
// brace and stops at its assertion.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Draws the sprite at its native size with a tint and a partial alpha, so colours that are wrong
// in the catalogue or wrongly multiplied show in the primitives. Asking for the size and painting
// both go through the catalogue, so a lazy one may parse here.
std::vector<Primitive> paint(const std::string& name, const SpriteCatalogue& cat) {
  DrawItem item;
  item.kind = DrawItem::Kind::Sprite;
  item.sprite = name;
  item.center = {360, 640};
  item.size = cat.nativeSize(name);
  item.color = {1, 0.5f, 1, 0.75f};
  std::vector<Primitive> out;
  appendPrimitives(item, cat, out);
  return out;
}

void expectSamePrimitives(const std::vector<Primitive>& a, const std::vector<Primitive>& b) {
  // Stops this helper before the loop, which indexes both lists by the length of the first. The
  // assertion leaves only the helper, not the calling test.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].kind, b[i].kind) << i;
    EXPECT_EQ(a[i].polygon.points, b[i].polygon.points) << i;
    EXPECT_EQ(a[i].polygon.color, b[i].polygon.color) << i;
    EXPECT_EQ(a[i].text.text, b[i].text.text) << i;
    EXPECT_EQ(a[i].text.anchor, b[i].text.anchor) << i;
    EXPECT_EQ(a[i].text.fontSize, b[i].text.fontSize) << i;
    EXPECT_EQ(a[i].text.color, b[i].text.color) << i;
    EXPECT_EQ(a[i].text.align, b[i].text.align) << i;
  }
}

TEST(SpriteCatalogueLazy, EveryShippedSpriteDrawsAsWhenParsedAtLoad) {
  const std::string path = POCKET_ASSETS_DIR "/sprites.json";
  SpriteCatalogue eager, lazy;
  std::vector<std::string> errors;
  ASSERT_TRUE(eager.load(path, errors));
  ASSERT_TRUE(lazy.load(path, errors, SpriteCatalogue::Parse::OnFirstUse));
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(lazy.names(), eager.names());
  ASSERT_GT(eager.size(), 40u);
  // Sizes and presence come from the index, before anything is parsed.
  for (const std::string& name : eager.names()) {
    EXPECT_TRUE(lazy.has(name)) << name;
    EXPECT_EQ(lazy.nativeSize(name), eager.nativeSize(name)) << name;
  }
  // In reverse order, so that sprites drawn by others are often parsed through them first.
  const std::vector<std::string> names = eager.names();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    SCOPED_TRACE(*it);
    const Sprite* a = eager.find(*it);
    const Sprite* b = lazy.find(*it);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->ownLabels, a->ownLabels);
    expectSamePrimitives(paint(*it, lazy), paint(*it, eager));
  }
  EXPECT_TRUE(lazy.parseAll(errors));
  EXPECT_TRUE(errors.empty());
}

// The shipped file with one sprite broken: the lazy game load does not see it, the full check does.
TEST(SpriteCatalogueLazy, ABadShapeInTheShippedFileIsStillReportedByTheFullCheck) {
  std::string text = readFile(POCKET_ASSETS_DIR "/sprites.json");
  const size_t at = text.find('{', text.find("\"sprites\""));
  ASSERT_NE(at, std::string::npos);
  text.insert(
      at + 1,
      R"("zz_broken": {"size": [10, 10], "shapes": [{"rect": [0, 0, 1], "c": "#fff"}]},)"
      R"("zz_uses_broken": {"size": [10, 10], "shapes": [{"sprite": "zz_broken", "at": [0, 0, 1, 1]}]},)");

  SpriteCatalogue eager;
  std::vector<std::string> eagerErrors;
  EXPECT_FALSE(eager.fromJson(text, eagerErrors, "sprites.json"));
  ASSERT_EQ(eagerErrors.size(), 2u);

  SpriteCatalogue lazy;
  std::vector<std::string> late;
  lazy.setLateErrorHandler([&late](const std::string& e) { late.push_back(e); });
  std::vector<std::string> errors;
  EXPECT_TRUE(lazy.fromJson(text, errors, "sprites.json", SpriteCatalogue::Parse::OnFirstUse));
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(lazy.has("zz_broken"));  // not known broken until asked for
  EXPECT_NE(lazy.find("doctor"), nullptr);
  EXPECT_TRUE(late.empty());

  EXPECT_FALSE(lazy.parseAll(errors));
  std::sort(errors.begin(), errors.end());
  std::sort(eagerErrors.begin(), eagerErrors.end());
  EXPECT_EQ(errors, eagerErrors);
  EXPECT_EQ(late, errors);
  EXPECT_NE(errors[0].find("sprites.json: /sprites/zz_broken/shapes/0/rect: expected an array of 4 numbers"),
            std::string::npos)
      << errors[0];
  EXPECT_EQ(lazy.find("zz_broken"), nullptr);
  EXPECT_FALSE(lazy.has("zz_uses_broken"));
  EXPECT_EQ(lazy.names(), eager.names());
  // Asking again reports nothing new.
  std::vector<std::string> again;
  EXPECT_FALSE(lazy.parseAll(again));
  EXPECT_EQ(again, errors);
  EXPECT_EQ(late.size(), 2u);
}

// Every broken entry is reported by the lazy load or by the full check after it, at the pointer
// the load that parses everything names.
TEST(SpriteCatalogueLazy, BrokenEntriesAreReportedAtTheSamePointerAsByTheFullLoad) {
  // A case holds a single fault, so one message is expected from it. The faults range from a bad
  // number deep in a shape, through a missing or self-drawn sprite, to text that is not complete
  // JSON.
  const char* const cases[] = {
      R"({"sprites": {"a": {"shapes": []}}})",
      R"({"sprites": {"a": {"size": [0, 10], "shapes": []}}})",
      R"({"sprites": {"a": {"size": "big", "shapes": []}}})",
      R"({"sprites": {"a": {"size": [1, 1]}}})",
      R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1, 1], "c": "#12345"}]}}})",
      R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"sprite": "b", "at": [0, 0, 1, 1]}]}}})",
      R"({"sprites": {"a": {"size": [1, 1], "shapes": [{"sprite": "a", "at": [0, 0, 1, 1]}]}}})",
      R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "labels": [{"text": "x", "size": 1}]}}})",
      R"({"sprites": {"a/b~c": {"size": [1, 1], "shapes": 3}}})",
      R"({"sprites": {"a": {"size": [1, 1], "shapes": [], "colour": 1}}})",
      R"({"sprites": {"a": 5}})",
      R"({"sprites": {"": {"size": [1, 1], "shapes": []}}})",
      R"({"sprites": [1, 2]})",
      R"([])",
      R"({"sprites": {"a": {"size": [1, 1e400], "shapes": []}}})",
      R"({"sprites": {"a": )",
      R"({"sprites": {"a\u0041": {"size": [1, 1], "shapes": [{"rect": [0, 0, 1], "c": "#fff"}]}}})",
      R"({"sprites": {"a": {"size": [1, 1], "shapes": []}}} trailing)",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    SpriteCatalogue eager, lazy;
    std::vector<std::string> expected, errors;
    EXPECT_FALSE(eager.fromJson(json, expected, "art.json"));
    ASSERT_EQ(expected.size(), 1u);
    // The result is not checked, because some of these faults stop the lazy load and others are
    // found only by parseAll. Both append to one list, and the count of one shows that no fault is
    // lost or reported twice.
    lazy.fromJson(json, errors, "art.json", SpriteCatalogue::Parse::OnFirstUse);
    lazy.parseAll(errors);
    ASSERT_EQ(errors.size(), 1u);
    // The same pointer, or one inside it (a number out of range is found within its sprite).
    const auto pointerOf = [](const std::string& e) { return e.substr(10, e.find(": ", 10) - 10); };
    // The prefix "art.json: " is 10 characters long, and the pointer runs from there to the next
    // colon and space: "art.json: /sprites/a/size: ..." gives /sprites/a/size. The slash added to
    // want in the check below keeps /sprites/a from matching /sprites/ab.
    const std::string want = pointerOf(expected[0]), got = pointerOf(errors[0]);
    EXPECT_TRUE(got == want || want == "/" || got.rfind(want + "/", 0) == 0)
        << errors[0] << " / " << expected[0];
    EXPECT_EQ(lazy.names(), eager.names());
  }
}

TEST(SpriteCatalogueLazy, ACopyKeepsItsUnparsedSprites) {
  // Declared outside the block so that it outlives the catalogue it is copied from. The sprites
  // are first parsed after that one is gone, so the copy must hold whatever text it still needs.
  SpriteCatalogue copy;
  {
    SpriteCatalogue original;
    std::vector<std::string> errors;
    ASSERT_TRUE(original.fromJson(R"({"sprites": {
        "box": {"size": [20, 10], "shapes": [{"rect": [0, 0, 1, 1], "c": "#f00"}]},
        "two": {"size": [40, 10], "shapes": [{"sprite": "box", "at": [0, 0, 0.5, 1]},
                                              {"sprite": "box", "at": [0.5, 0, 0.5, 1], "c": "#0f0"}]}}})",
                                  errors, "t.json", SpriteCatalogue::Parse::OnFirstUse));
    copy = original;
  }
  // Parsing this sprite needs box, which has not been asked for either, so the copy has to find
  // both.
  const Sprite* two = copy.find("two");
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->polygons.size(), 2u);
  // The tint multiplies the box's own colour channel by channel: red (1, 0, 0) times green (0, 1,
  // 0) is black, with alpha still 1.
  EXPECT_EQ(two->polygons[1].color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(copy.nativeSize("two"), (Vec2{40, 10}));
}

}  // namespace
}  // namespace engine
