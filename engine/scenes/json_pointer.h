#pragma once
// One reference token of a JSON pointer ("/a~1b" names the key "a/b").
#include <string>
#include <string_view>

namespace engine {

// Appends the token to out, '~' as "~0" and '/' as "~1".
inline void appendJsonPointerToken(std::string& out, std::string_view token) {
  size_t from = 0;
  for (size_t at = token.find_first_of("~/"); at != std::string_view::npos;
       at = token.find_first_of("~/", from)) {
    out.append(token, from, at - from).append(token[at] == '~' ? "~0" : "~1");
    from = at + 1;
  }
  out.append(token, from);
}

[[nodiscard]] inline std::string escapeJsonPointerToken(std::string_view token) {
  std::string out;
  appendJsonPointerToken(out, token);
  return out;
}

}  // namespace engine
