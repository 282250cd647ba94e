#pragma once
// Reads just enough of a sprites file (sprite_catalogue.h) to index it without parsing it: the
// sprite names, where each sprite's JSON lies, and its size. For the catalogue's parse on first use.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct SkimmedSprite {
  std::string name;
  std::string_view source;   // the sprite's JSON value, inside the text
  std::optional<Vec2> size;  // unset: missing or not two numbers above 0
};

// Appends every sprite of text to out. False when it meets anything it does not expect (escapes
// in names, comments, a second "sprites"): the caller then parses the whole file, which reports
// what is wrong.
[[nodiscard]] bool skimSprites(std::string_view text, std::vector<SkimmedSprite>& out);

}  // namespace engine
