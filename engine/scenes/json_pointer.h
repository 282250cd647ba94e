#pragma once
// One reference token of a JSON pointer ("/a~1b" names the key "a/b").
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] inline std::string escapeJsonPointerToken(std::string_view token) {
  std::string out;
  for (char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
