#pragma once
// The on-screen keyboard's rule: a key (an object named after the one character it types)
// matches the character at `index` of the expected text when its name equals that character,
// case and all. An index at or past the end of the text matches nothing.
#include <cstddef>
#include <string>

namespace game {

[[nodiscard]] inline bool keyMatches(const std::string& keyName, const std::string& expected, int index) {
  if (index < 0 || static_cast<size_t>(index) >= expected.size()) return false;
  return keyName.size() == 1 && keyName[0] == expected[static_cast<size_t>(index)];
}

}  // namespace game
