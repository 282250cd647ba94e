#pragma once
// A fast reader for the plain JSON the asset files hold: objects, arrays, ASCII strings with the
// short escapes, numbers, true/false/null, whitespace and // or /* */ comments. It gives the same
// value the library's parser gives (same number kinds, a repeated key keeps its last value), or
// nothing at all for anything outside that subset or anything wrong: the caller then parses with
// the library's parser, which gives the full treatment and its error messages.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// maxDepth: the most arrays and objects open at once; deeper is left to the caller.
[[nodiscard]] std::optional<nlohmann::json> readPlainJson(std::string_view text, int maxDepth);

}  // namespace engine
