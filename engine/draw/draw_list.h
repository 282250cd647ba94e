#pragma once
// What the engine hands the platform to draw each frame.
//
// DrawList: the visible pictures and texts in draw order, in screen pixels.
// Primitives: the same, tessellated into filled convex polygons and text runs by
// buildPrimitives() (sprite_painter.h), so every front end draws identically.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Font;
class SpriteCatalogue;

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };
enum class TextAlign : uint8_t { Left, Center, Right };

struct DrawItem {
  enum class Kind : uint8_t { Sprite, Text, Solid };
  Kind kind = Kind::Sprite;
  Vec2 center;         // screen pixels, y down
  Vec2 size;           // screen pixels, before rotation
  float rotation = 0;  // degrees, counter-clockwise as seen on screen
  Color color;         // tint (multiplies the sprite's colours), alpha included
  float fill = 1;      // 0..1
  FillMethod fillMethod = FillMethod::Horizontal;
  std::string sprite;  // Kind::Sprite
  std::string text;    // Kind::Text
  float fontSize = 0;  // screen pixels, Kind::Text
  TextAlign align = TextAlign::Center;
  bool wrap = false;   // Kind::Text: break lines to fit size.x
  Rect cover;          // Kind::Sprite and Solid: when not empty, also drawn stretched over this
                       // screen rectangle, behind itself (anchor "fill"), if the picture is one
                       // plain colour (a veil, a flat background); a picture with more is not.
                       // For side art: the area its tiles fill.
  Rect clip;           // when not empty, only what lies inside it is drawn (the cover is not held
                       // to it): a wide screen's frame columns
  bool sides = false;  // Kind::Sprite: side art. center and size are the frame's; the sprite is
                       // laid from the frame's right edge rightwards, mirrored from its left edge
                       // leftwards, at the frame's height, every other copy mirrored, until the
                       // cover is filled
};

struct DrawList {
  int screenWidth = 0, screenHeight = 0;  // the window or canvas, pixels
  Rect viewport;                          // the drawn area: the whole screen
  Color clearColor{0, 0, 0, 1};
  std::vector<DrawItem> items;
  const Font* font = nullptr;  // texts are laid out with it (the engine's; estimated when null)
};

// Front-end primitives. A polygon is convex or star-shaped around points[0]:
// draw it as a triangle fan from points[0].
struct PolygonPrim {
  std::vector<Vec2> points;
  Color color;
};

// One line of text in the game's font.
struct TextPrim {
  Vec2 anchor;         // screen pixels: the left end, middle or right end of the line's baseline
  float fontSize = 0;  // pixels per em
  Color color;
  TextAlign align = TextAlign::Center;
  float rotation = 0;  // degrees, counter-clockwise
  std::string text;
};

struct Primitive {
  enum class Kind : uint8_t { Polygon, Text };
  Kind kind = Kind::Polygon;
  PolygonPrim polygon;
  TextPrim text;
};

// Whether b paints exactly what a paints (only the fields of its kind count).
[[nodiscard]] inline bool samePrimitive(const Primitive& a, const Primitive& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == Primitive::Kind::Polygon)
    return a.polygon.color == b.polygon.color && a.polygon.points == b.polygon.points;
  const TextPrim &s = a.text, &t = b.text;
  return s.anchor == t.anchor && s.fontSize == t.fontSize && s.color == t.color && s.align == t.align &&
         s.rotation == t.rotation && s.text == t.text;
}

// What buildPrimitives keeps in a batch between frames, so an item that has not changed keeps its
// primitives: the items they were made from, in order, each with how many it made.
struct PrimitiveCache {
  struct Run {
    DrawItem item;
    size_t count = 0;
  };
  std::vector<Run> runs;
  const SpriteCatalogue* sprites = nullptr;  // what they were made with
  uint64_t spritesRevision = 0;
  const Font* font = nullptr;
  std::vector<Primitive> scratch;  // a changed item's new primitives, before they take its place
};

// What the latest buildPrimitives into a batch changed, for a front end that draws only that.
struct PrimitiveChanges {
  struct Range {
    size_t first = 0, count = 0;
  };
  uint64_t build = 0;  // builds into this batch so far
  // In place: every primitive is where it was after build - 1, and only those in `repainted` may
  // differ from what was there (a repainted one may come out the same).
  bool inPlace = false;
  std::vector<Range> repainted;
};

struct PrimitiveBatch {
  int screenWidth = 0, screenHeight = 0;
  Color clearColor{0, 0, 0, 1};
  Rect viewport;
  std::vector<Primitive> items;
  const Font* font = nullptr;  // the list's font, for rasterizing texts
  PrimitiveCache cache;        // buildPrimitives' own; items written by anyone else are not kept
  PrimitiveChanges changes;
};

}  // namespace engine
