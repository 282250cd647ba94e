#pragma once
// The game's pictures: each sprite is a recipe of simple filled shapes in its unit box
// (0..1 on both axes, y down), plus optional text labels, read from a JSON file.
//
// File format (assets/sprites.json):
//   {"sprites": {"name": {"size": [w, h], "shapes": [...], "labels": [...]}}}
//   size: native size in reference units (the 720 x 1280 portrait screen).
//   shapes, drawn in order, each an object with one geometry key and a colour "c":
//     {"rect": [x, y, w, h]}
//     {"roundrect": [x, y, w, h, r]}  r: corner radius, fraction of the shape's shorter native side (0..0.5)
//     {"ellipse": [cx, cy, rx, ry]}   or [cx, cy, r]: a circle, r a fraction of the shorter native side
//     {"polygon": [x0, y0, x1, y1, ...]}  at least 3 points, convex or star-shaped around the first
//     {"line": [x0, y0, x1, y1, ..., w]}  a thick polyline, one quad per segment; w a fraction of the
//                                          sprite's shorter native side; "round": true adds round joints
//     {"sprite": "name", "at": [x, y, w, h]}  another sprite's shapes and labels drawn into that box,
//                                          optionally tinted by "c"
//   colours: "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
//   labels: {"text": "...", "at": [x, y], "size": s, "c": "#fff", "align": "left"|"center"|"right",
//            "width": w, "decor": true}
//     size: font size as a fraction of the sprite's height; width: the room the label has, a
//     fraction of the sprite's width (left out: up to the sprite's edges). `scenes check` reports
//     a label wider than its room at the sprite's native size, and one drawn too small to read on
//     a phone unless it is "decor" (lettering that belongs to the picture, such as a car's "TAXI").
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/sprite_shapes.h"

namespace engine {

class SpriteCatalogue {
 public:
  // Eager: every sprite is parsed and tessellated at load, and every error reported then.
  // OnFirstUse: load only indexes the names and sizes; a sprite is parsed the first time find()
  // asks for it, and its errors go to the late-error handler (and to parseAll). A broken sprite
  // then counts as present until it is first asked for.
  enum class Parse : uint8_t { Eager, OnFirstUse };

  // Replaces the contents with the file's sprites. A broken sprite is reported and left out
  // (it then draws as the missing-sprite placeholder); the others load. Errors are lines
  // "<file>: <json pointer>: <what was expected>". Returns true when there was no error.
  // Never throws.
  bool load(const std::string& path, std::vector<std::string>& errors, Parse parse = Parse::Eager);
  bool fromJson(std::string_view text, std::vector<std::string>& errors, std::string_view fileName = "<text>",
                Parse parse = Parse::Eager);

  // Parses every sprite not parsed yet; appends the errors of every sprite parsed after load
  // (load returned its own). True when there were none.
  bool parseAll(std::vector<std::string>& errors) const;
  // Called with each error of a sprite parsed after load.
  void setLateErrorHandler(std::function<void(const std::string&)> handler) {
    lateErrorHandler_ = std::move(handler);
  }

  // Adds or replaces one sprite; its polygons are tessellated here, with the sprites it draws taken
  // from the catalogue as it is. False (and the unknown ones left out) if one is missing.
  bool add(Sprite sprite);

  [[nodiscard]] bool has(std::string_view name) const;
  // Parses the sprite first if it is not yet; null for an unknown or broken one.
  [[nodiscard]] const Sprite* find(std::string_view name) const;
  // Native size in reference units; (0, 0) for an unknown name.
  [[nodiscard]] Vec2 nativeSize(std::string_view name) const;
  // All names, sorted.
  [[nodiscard]] std::vector<std::string> names() const;
  [[nodiscard]] size_t size() const;
  [[nodiscard]] bool empty() const { return size() == 0; }
  // Changes whenever the contents are replaced or a sprite is added (not when one is parsed on
  // first use): what was drawn from an older revision may be out of date.
  [[nodiscard]] uint64_t revision() const { return revision_.value; }

 private:
  struct Entry {
    enum class State : uint8_t { Unparsed, Busy, Done, Failed };
    State state = State::Done;
    Vec2 size;
    size_t sourceAt = 0, sourceLength = 0;  // Unparsed: where its JSON lies in text_
    Sprite sprite;
  };

  bool parseEager(std::string_view text, std::vector<std::string>& errors, std::string_view fileName);
  bool indexLazily(std::vector<std::string>& errors);
  // Parses and tessellates an unparsed entry (and the sprites it draws). False if it is broken.
  bool resolve(const std::string& name, Entry& entry, std::vector<std::string>& errors) const;
  void reportLate(std::vector<std::string>& errors) const;

  // Lazy entries are parsed from const lookups; the map keeps every entry at one address.
  mutable std::map<std::string, Entry, std::less<>> sprites_;
  std::string text_;  // the file, while some sprite is unparsed
  std::string fileName_;
  mutable std::vector<std::string> lateErrors_;
  std::function<void(const std::string&)> lateErrorHandler_;
  // A catalogue assigned over this one is a new revision of it, later than both.
  struct Revision {
    uint64_t value = 0;
    Revision() = default;
    Revision(const Revision&) = default;
    Revision& operator=(const Revision& other) {
      value = std::max(value, other.value) + 1;
      return *this;
    }
    Revision& operator++() {
      ++value;
      return *this;
    }
  };
  Revision revision_;
};

}  // namespace engine
