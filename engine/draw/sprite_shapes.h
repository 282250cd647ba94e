#pragma once
// One sprite of the sprites file (its format: sprite_catalogue.h): its shapes and labels as read,
// with every problem reported as "<file>: <json pointer>: <what was expected>", and its shapes
// tessellated into unit-box polygons.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/draw_list.h"

namespace engine {

struct SpriteShape {
  enum class Kind : uint8_t { Rect, RoundRect, Ellipse, Polygon, Line, Sprite };
  Kind kind = Kind::Rect;
  Color color;         // Sprite: the tint
  Rect box;            // Rect, RoundRect, Sprite: the rectangle; Ellipse: centre in x, y and radii in w, h
  float radius = 0;    // RoundRect: corner radius; Line: width (see the file format above)
  bool round = false;  // Line: round joints and ends
  std::vector<Vec2> points;  // Polygon, Line
  std::string sprite;        // Sprite: the name of the sprite drawn
};

struct SpriteLabel {
  std::string text;
  Vec2 at;         // unit box
  float size = 0;  // fraction of the sprite's height
  Color color;
  TextAlign align = TextAlign::Center;
  float width = 0;     // fraction of the sprite's width; 0: up to its edges
  bool decor = false;  // lettering that is part of the picture (a car's "TAXI"), not a text to read
};

// A shape tessellated once at load time: a fan polygon in the unit box.
struct UnitPolygon {
  std::vector<Vec2> points;
  Color color;
  bool convex = true;  // false: star-shaped around points[0] only
};

struct Sprite {
  std::string name;
  Vec2 size;  // native size, reference units
  std::vector<SpriteShape> shapes;
  std::vector<SpriteLabel> labels;    // its own, then those of the sprites it draws
  size_t ownLabels = 0;               // how many of labels are its own
  std::vector<UnitPolygon> polygons;  // the shapes, tessellated, in draw order
};

// Turns shapes into unit-box polygons (ellipses and round corners with a segment count that suits
// the native size). Sprite shapes take the polygons of lookup(name), which must be tessellated
// already; an unknown name adds nothing and is listed in missing.
[[nodiscard]] std::vector<UnitPolygon> tessellate(
    const std::vector<SpriteShape>& shapes, Vec2 nativeSize,
    const std::function<const Sprite*(std::string_view)>& lookup,
    std::vector<std::string>* missing = nullptr);

// Collects the problems of a sprites file; each names the file and the JSON pointer.
struct SpriteReporter {
  std::string_view file;
  std::vector<std::string>& errors;
  bool failed = false;
  void fail(const std::string& pointer, std::string_view what);
};

// Reads the sprite name from node, found at the JSON pointer at; nullopt (and the problem
// reported) when it is broken. The sprites it draws are named, not looked up.
[[nodiscard]] std::optional<Sprite> parseSprite(const std::string& name, const nlohmann::json& node,
                                                const std::string& at, SpriteReporter& report);

// Adds to sprite.labels the labels of the sprites it draws, placed into their boxes.
void inheritLabels(Sprite& sprite, const std::function<const Sprite*(std::string_view)>& lookup);

}  // namespace engine
