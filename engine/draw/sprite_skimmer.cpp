#include "engine/draw/sprite_skimmer.h"

#include <array>
#include <cerrno>
#include <cstdlib>

namespace engine {
namespace {

// The characters a skipped value's brackets and strings are found by.
constexpr auto kStructural = [] {
  std::array<bool, 256> t{};
  for (const unsigned char c : {'"', '{', '}', '[', ']'}) t[c] = true;
  return t;
}();

class Skimmer {
 public:
  using Found = SkimmedSprite;

  explicit Skimmer(std::string_view text) : s_(text) {}

  bool run(std::vector<Found>& out) {
    bool seenSprites = false;
    if (!object([&](const std::string& key) {
          if (key != "sprites") return value();
          if (seenSprites) return false;
          seenSprites = true;
          space();
          return object([&](const std::string& name) { return sprite(name, out); });
        }))
      return false;
    space();
    return seenSprites && i_ == s_.size();
  }

 private:
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  bool take(char c) {
    space();
    if (i_ >= s_.size() || s_[i_] != c) return false;
    ++i_;
    return true;
  }
  // A string without escapes (names with them are left to the full parse).
  bool string(std::string* out) {
    space();
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    const size_t start = ++i_;
    while (i_ < s_.size() && s_[i_] != '"') {
      if (s_[i_] == '\\' || static_cast<unsigned char>(s_[i_]) < 0x20) return false;
      ++i_;
    }
    if (i_ >= s_.size()) return false;
    if (out) out->assign(s_.substr(start, i_ - start));
    ++i_;
    return true;
  }
  // Skips any value, matching brackets and strings.
  bool value() {
    space();
    if (i_ >= s_.size()) return false;
    if (s_[i_] == '"') return skipString();
    if (s_[i_] != '{' && s_[i_] != '[') {
      const size_t start = i_;
      while (i_ < s_.size() && std::string_view(",}] \n\r\t").find(s_[i_]) == std::string_view::npos) ++i_;
      return i_ > start;
    }
    int depth = 0;
    while (i_ < s_.size()) {
      // Runs of characters that neither open nor close anything are passed over at once.
      while (i_ < s_.size() && !kStructural[static_cast<unsigned char>(s_[i_])]) ++i_;
      if (i_ >= s_.size()) break;
      const char c = s_[i_];
      if (c == '"') {
        if (!skipString()) return false;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++i_;
      if (depth == 0) return true;
    }
    return false;
  }
  bool skipString() {
    ++i_;
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2 : 1;
    if (i_ >= s_.size()) return false;
    ++i_;
    return true;
  }
  // {"key": value, ...}, with member(key) reading each value.
  template <class Member>
  bool object(Member&& member) {
    if (!take('{')) return false;
    if (take('}')) return true;
    for (;;) {
      std::string key;
      if (!string(&key) || !take(':') || !member(key)) return false;
      if (take(',')) continue;
      return take('}');
    }
  }
  bool number(double& out) {
    space();
    if (i_ >= s_.size() || !(s_[i_] == '-' || (s_[i_] >= '0' && s_[i_] <= '9'))) return false;
    // JSON's number characters, read by strtod (the browser build's library lacks from_chars for
    // floating point).
    size_t end = i_;
    while (end < s_.size() && end - i_ < 63 &&
           std::string_view("0123456789+-.eE").find(s_[end]) != std::string_view::npos) {
      ++end;
    }
    char buffer[64];
    const size_t length = end - i_;
    s_.copy(buffer, length, i_);
    buffer[length] = '\0';
    char* stop = nullptr;
    errno = 0;
    out = std::strtod(buffer, &stop);
    if (stop != buffer + length || errno == ERANGE) return false;  // the full parse reports it
    i_ = end;
    return true;
  }
  bool sprite(const std::string& name, std::vector<Found>& out) {
    if (name.empty()) return false;
    space();
    Found found{name, {}, std::nullopt};
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '{') {
      if (!object([&](const std::string& key) {
            if (key != "size") return value();
            const size_t at = i_;
            double w = 0, h = 0;
            if (take('[') && number(w) && take(',') && number(h) && take(']') && w > 0 && h > 0 && w <= 1e6 &&
                h <= 1e6) {
              found.size = Vec2{static_cast<float>(w), static_cast<float>(h)};
              return true;
            }
            found.size.reset();
            i_ = at;
            return value();
          }))
        return false;
    } else if (!value()) {
      return false;
    }
    found.source = s_.substr(start, i_ - start);
    out.push_back(std::move(found));
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

bool skimSprites(std::string_view text, std::vector<SkimmedSprite>& out) {
  return Skimmer(text).run(out);
}

}  // namespace engine
