#include "engine/scenes/json_reader.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace {

using json = nlohmann::json;

class Reader {
 public:
  Reader(std::string_view text, int maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  bool document(json& out) {
    if (!space() || !value(out, 0) || !space()) return false;
    return p_ == end_;
  }

 private:
  // Whitespace and comments; false on a broken comment.
  bool space() {
    // Running out of text is not a failure here, so callers test for the end themselves before
    // reading *p_.
    while (p_ != end_) {
      const char c = *p_;
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++p_;
      } else if (c == '/') {
        if (end_ - p_ < 2) return false;
        // Stops at the line break, which the next turn of the outer loop skips as whitespace.
        if (p_[1] == '/') {
          p_ += 2;
          while (p_ != end_ && *p_ != '\n' && *p_ != '\r') ++p_;
        } else if (p_[1] == '*') {
          p_ += 2;
          for (;;) {
            if (end_ - p_ < 2) return false;
            if (p_[0] == '*' && p_[1] == '/') break;
            ++p_;
          }
          p_ += 2;
        } else {
          return false;
        }
      } else {
        return true;
      }
    }
    return true;
  }

  // Expects whitespace already skipped. depth counts the containers open around this value: with
  // maxDepth 1, [1] is read, while the inner array of [[1]] arrives at depth 2 and is refused.
  bool value(json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return object(out, depth + 1);
      case '[':
        return array(out, depth + 1);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return literal("true", json(true), out);
      case 'f':
        return literal("false", json(false), out);
      case 'n':
        return literal("null", json(nullptr), out);
      default:
        return number(out);
    }
  }

  // Does not look at what follows the word: for "truex" it succeeds, and the caller then fails on
  // the x.
  bool literal(std::string_view word, json v, json& out) {
    if (size_t(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    out = std::move(v);
    return true;
  }

  bool object(json& out, int depth) {
    if (depth > maxDepth_) return false;
    ++p_;  // {
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    if (!space()) return false;
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      // Also reached after a comma, so a trailing comma as in {"a":1,} fails here.
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!string(key) || !space() || p_ == end_ || *p_ != ':') return false;
      ++p_;
      json v;
      if (!space() || !value(v, depth) || !space() || p_ == end_) return false;
      members.insert_or_assign(std::move(key), std::move(v));  // a repeated key keeps the last
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      if (!space()) return false;
    }
  }

  bool array(json& out, int depth) {
    if (depth > maxDepth_) return false;
    ++p_;  // [
    out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    if (!space()) return false;
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      // Parsed in place. The reference holds because nothing is added to items until this value is
      // complete; nested arrays fill their own vectors.
      json& v = items.emplace_back();
      if (!value(v, depth) || !space() || p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      if (!space()) return false;
    }
  }

  // ASCII text with the short escapes; anything else is left to the library's parser.
  bool string(std::string& out) {
    ++p_;  // "
    for (;;) {
      const char* run = p_;
      while (p_ != end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      out.append(run, p_);
      if (p_ == end_) return false;
      const char c = *p_++;
      if (c == '"') return true;
      if (c != '\\' || p_ == end_) return false;
      switch (*p_++) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        default:
          return false;  // \u and anything unknown
      }
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: unsigned when whole and not negative, signed
  // when whole and negative, otherwise a double; out of range is left to the library's parser.
  bool number(json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !digit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
      if (p_ != end_ && digit(*p_)) return false;
    } else {
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    // Decided by spelling, not value: 1.0 and 1e3 become doubles, 1 an integer.
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (whole) {
      // Read without its sign, so one unsigned parse covers both signs; above 2^64 - 1 from_chars
      // reports an error.
      uint64_t magnitude = 0;
      const auto [ptr, ec] = std::from_chars(start + (negative ? 1 : 0), p_, magnitude);
      if (ec != std::errc() || ptr != p_) return false;
      if (!negative) {
        out = magnitude;
        return true;
      }
      // Negatives reach down to -2^63. That magnitude does not fit int64_t, so it cannot be cast
      // and negated like the others and gets INT64_MIN directly.
      if (magnitude > uint64_t(1) << 63) return false;
      out = magnitude == uint64_t(1) << 63 ? INT64_MIN : -static_cast<int64_t>(magnitude);
      return true;
    }
    double d = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [ptr, ec] = std::from_chars(start, p_, d);
    if (ec != std::errc() || ptr != p_ || !std::isfinite(d)) return false;
#else
    // No from_chars for doubles here: strtod on a copy with the locale's decimal point, as
    // the library's parser does it.
    char copy[64];
    // strtod needs a terminated string, so at most 63 characters fit; longer numbers are refused.
    const auto length = size_t(p_ - start);
    if (length >= sizeof copy) return false;
    std::memcpy(copy, start, length);
    copy[length] = '\0';
    const char point = *std::localeconv()->decimal_point;
    for (size_t i = 0; i < length; ++i) {
      if (copy[i] == '.') copy[i] = point;
    }
    char* end = nullptr;
    errno = 0;
    d = std::strtod(copy, &end);
    if (end != copy + length || errno != 0 || !std::isfinite(d)) return false;
#endif
    out = d;
    return true;
  }

  const char* p_;
  const char* end_;
  int maxDepth_;
};

}  // namespace

std::optional<json> readPlainJson(std::string_view text, int maxDepth) {
  // Checked up front because space() would skip a NUL inside a comment.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  json out;
  Reader reader(text, maxDepth);
  if (!reader.document(out)) return std::nullopt;
  // The text "null" gives an optional holding a null value, which is not the same as nullopt.
  return out;
}

}  // namespace engine
