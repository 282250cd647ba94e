#include "engine/draw/sprite_catalogue.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/scenes/json_pointer.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr float kPi = std::numbers::pi_v<float>;

// Collects errors for one sprite; each names the file and the JSON pointer.
struct Reporter {
  std::string_view file;
  std::vector<std::string>& errors;
  bool failed = false;
  void fail(const std::string& pointer, std::string_view what) {
    errors.push_back(std::string(file) + ": " + (pointer.empty() ? "/" : pointer) + ": " + std::string(what));
    failed = true;
  }
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> parseColor(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  if (s.empty() || s[0] != '#') return std::nullopt;
  std::vector<int> digits;
  for (size_t i = 1; i < s.size(); ++i) {
    const int d = hexDigit(s[i]);
    if (d < 0) return std::nullopt;
    digits.push_back(d);
  }
  float channels[4] = {1, 1, 1, 1};
  if (digits.size() == 3 || digits.size() == 4) {
    for (size_t i = 0; i < digits.size(); ++i) channels[i] = static_cast<float>(digits[i] * 17) / 255.0f;
  } else if (digits.size() == 6 || digits.size() == 8) {
    for (size_t i = 0; i < digits.size() / 2; ++i) {
      channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    }
  } else {
    return std::nullopt;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Reads an array of finite numbers; nullopt if the value is not one.
std::optional<std::vector<float>> numbers(const json& value) {
  if (!value.is_array()) return std::nullopt;
  std::vector<float> out;
  out.reserve(value.size());
  for (const json& v : value) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return std::nullopt;
    out.push_back(static_cast<float>(d));
  }
  return out;
}

const char* const kShapeKeys[] = {"rect", "roundrect", "ellipse", "polygon", "line", "sprite"};

const char* const kColourExpected = "expected a colour \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\"";

std::optional<SpriteShape> parseSpriteRef(const json& node, const std::string& at, Reporter& report) {
  for (const auto& [name, unused] : node.items()) {
    if (name != "sprite" && name != "at" && name != "c") {
      report.fail(at + "/" + escapeJsonPointerToken(name), "unknown key (expected sprite, at or c)");
      return std::nullopt;
    }
  }
  SpriteShape shape;
  shape.kind = SpriteShape::Kind::Sprite;
  if (!node.at("sprite").is_string() || node.at("sprite").get_ref<const std::string&>().empty()) {
    report.fail(at + "/sprite", "expected the name of a sprite");
    return std::nullopt;
  }
  shape.sprite = node.at("sprite").get<std::string>();
  const auto box = node.contains("at") ? numbers(node.at("at")) : std::nullopt;
  if (!box || box->size() != 4) {
    report.fail(at + "/at", "expected an array of 4 numbers [x, y, w, h]");
    return std::nullopt;
  }
  shape.box = {(*box)[0], (*box)[1], (*box)[2], (*box)[3]};
  if (node.contains("c")) {
    const auto color = parseColor(node.at("c"));
    if (!color) {
      report.fail(at + "/c", kColourExpected);
      return std::nullopt;
    }
    shape.color = *color;
  }
  return shape;
}

std::optional<SpriteShape> parseShape(const json& node, Vec2 native, const std::string& at,
                                      Reporter& report) {
  if (!node.is_object()) {
    report.fail(at, "expected a shape object such as {\"rect\": [x, y, w, h], \"c\": \"#rrggbb\"}");
    return std::nullopt;
  }
  const char* key = nullptr;
  int keys = 0;
  for (const char* k : kShapeKeys) {
    if (node.contains(k)) {
      key = k;
      ++keys;
    }
  }
  if (keys != 1) {
    report.fail(at, keys == 0
                        ? "expected one of the keys rect, roundrect, ellipse, polygon, line, sprite"
                        : "expected only one of the keys rect, roundrect, ellipse, polygon, line, sprite");
    return std::nullopt;
  }
  if (std::string_view(key) == "sprite") return parseSpriteRef(node, at, report);
  for (const auto& [name, unused] : node.items()) {
    if (name != key && name != "c" && name != "round") {
      report.fail(at + "/" + escapeJsonPointerToken(name),
                  "unknown key (expected " + std::string(key) + ", c or round)");
      return std::nullopt;
    }
  }
  SpriteShape shape;
  const std::string geomAt = at + "/" + key;
  const auto nums = numbers(node.at(key));
  const std::string k = key;
  auto bad = [&](std::string_view expected) {
    report.fail(geomAt, std::string("expected ") + std::string(expected));
    return std::nullopt;
  };
  if (k == "rect" || k == "roundrect") {
    const size_t want = k == "rect" ? 4 : 5;
    if (!nums || nums->size() != want) {
      return k == "rect" ? bad("an array of 4 numbers [x, y, w, h]")
                         : bad("an array of 5 numbers [x, y, w, h, radius]");
    }
    const auto& n = *nums;
    if (n[2] < 0 || n[3] < 0) return bad("a width and height of 0 or more");
    shape.kind = k == "rect" ? SpriteShape::Kind::Rect : SpriteShape::Kind::RoundRect;
    shape.box = {n[0], n[1], n[2], n[3]};
    if (want == 5) {
      if (n[4] < 0 || n[4] > 0.5f) return bad("a corner radius from 0 to 0.5");
      shape.radius = n[4];
    }
  } else if (k == "ellipse") {
    if (!nums || (nums->size() != 3 && nums->size() != 4))
      return bad("an array [cx, cy, rx, ry] or [cx, cy, r]");
    const auto& n = *nums;
    for (size_t i = 2; i < n.size(); ++i) {
      if (n[i] < 0) return bad("radii of 0 or more");
    }
    shape.kind = SpriteShape::Kind::Ellipse;
    if (n.size() == 4) {
      shape.box = {n[0], n[1], n[2], n[3]};
    } else {  // a circle: the radius is a fraction of the shorter native side
      const float r = n[2] * std::min(native.x, native.y);
      shape.box = {n[0], n[1], r / native.x, r / native.y};
    }
  } else if (k == "polygon") {
    if (!nums || nums->size() < 6 || nums->size() % 2 != 0) {
      return bad("an even count of at least 6 numbers [x0, y0, x1, y1, x2, y2, ...]");
    }
    shape.kind = SpriteShape::Kind::Polygon;
    for (size_t i = 0; i < nums->size(); i += 2) shape.points.push_back({(*nums)[i], (*nums)[i + 1]});
  } else {
    if (!nums || nums->size() < 5 || nums->size() % 2 != 1) {
      return bad("an odd count of at least 5 numbers [x0, y0, x1, y1, ..., width]");
    }
    const auto& n = *nums;
    if (n.back() <= 0) return bad("a width above 0 as the last number");
    shape.kind = SpriteShape::Kind::Line;
    for (size_t i = 0; i + 1 < n.size(); i += 2) shape.points.push_back({n[i], n[i + 1]});
    shape.radius = n.back();
  }
  if (!node.contains("c")) {
    report.fail(at + "/c", std::string(kColourExpected) + " (missing)");
    return std::nullopt;
  }
  const auto color = parseColor(node.at("c"));
  if (!color) {
    report.fail(at + "/c", kColourExpected);
    return std::nullopt;
  }
  shape.color = *color;
  if (node.contains("round")) {
    if (!node.at("round").is_boolean() || shape.kind != SpriteShape::Kind::Line) {
      report.fail(at + "/round", "expected true or false, on a line only");
      return std::nullopt;
    }
    shape.round = node.at("round").get<bool>();
  }
  return shape;
}

std::optional<SpriteLabel> parseLabel(const json& node, const std::string& at, Reporter& report) {
  if (!node.is_object()) {
    report.fail(at, "expected a label object {\"text\": ..., \"at\": [x, y], \"size\": s, \"c\": ...}");
    return std::nullopt;
  }
  for (const auto& [name, unused] : node.items()) {
    if (name != "text" && name != "at" && name != "size" && name != "c" && name != "align" && name != "width" &&
        name != "decor") {
      report.fail(at + "/" + escapeJsonPointerToken(name),
                  "unknown key (expected text, at, size, c, align, width or decor)");
      return std::nullopt;
    }
  }
  SpriteLabel label;
  if (!node.contains("text") || !node.at("text").is_string()) {
    report.fail(at + "/text", "expected a string");
    return std::nullopt;
  }
  label.text = node.at("text").get<std::string>();
  const auto pos = node.contains("at") ? numbers(node.at("at")) : std::nullopt;
  if (!pos || pos->size() != 2) {
    report.fail(at + "/at", "expected an array of 2 numbers [x, y]");
    return std::nullopt;
  }
  label.at = {(*pos)[0], (*pos)[1]};
  if (!node.contains("size") || !node.at("size").is_number() || !(node.at("size").get<double>() > 0) ||
      node.at("size").get<double>() > 10) {
    report.fail(at + "/size", "expected a number above 0 (font size as a fraction of the sprite's height)");
    return std::nullopt;
  }
  label.size = node.at("size").get<float>();
  if (node.contains("width")) {
    const json& w = node.at("width");
    if (!w.is_number() || !(w.get<double>() > 0) || w.get<double>() > 1) {
      report.fail(at + "/width", "expected a number above 0 and at most 1 (a fraction of the sprite's width)");
      return std::nullopt;
    }
    label.width = w.get<float>();
  }
  if (node.contains("c")) {
    const auto color = parseColor(node.at("c"));
    if (!color) {
      report.fail(at + "/c", kColourExpected);
      return std::nullopt;
    }
    label.color = *color;
  }
  if (node.contains("decor")) {
    if (!node.at("decor").is_boolean()) {
      report.fail(at + "/decor", "expected true or false");
      return std::nullopt;
    }
    label.decor = node.at("decor").get<bool>();
  }
  if (node.contains("align")) {
    const json& a = node.at("align");
    if (a == "left") {
      label.align = TextAlign::Left;
    } else if (a == "center") {
      label.align = TextAlign::Center;
    } else if (a == "right") {
      label.align = TextAlign::Right;
    } else {
      report.fail(at + "/align", "expected \"left\", \"center\" or \"right\"");
      return std::nullopt;
    }
  }
  return label;
}

std::optional<Sprite> parseSprite(const std::string& name, const json& node, const std::string& at,
                                  Reporter& report) {
  if (!node.is_object()) {
    report.fail(at, "expected a sprite object {\"size\": [w, h], \"shapes\": [...]}");
    return std::nullopt;
  }
  for (const auto& [key, unused] : node.items()) {
    if (key != "size" && key != "shapes" && key != "labels") {
      report.fail(at + "/" + escapeJsonPointerToken(key), "unknown key (expected size, shapes or labels)");
      return std::nullopt;
    }
  }
  Sprite sprite;
  sprite.name = name;
  const auto size = node.contains("size") ? numbers(node.at("size")) : std::nullopt;
  if (!size || size->size() != 2 || !((*size)[0] > 0) || !((*size)[1] > 0)) {
    report.fail(at + "/size", "expected an array of 2 numbers above 0 [width, height] in reference units");
    return std::nullopt;
  }
  sprite.size = {(*size)[0], (*size)[1]};
  if (!node.contains("shapes") || !node.at("shapes").is_array()) {
    report.fail(at + "/shapes", "expected an array of shapes");
    return std::nullopt;
  }
  const json& shapes = node.at("shapes");
  for (size_t i = 0; i < shapes.size(); ++i) {
    auto shape = parseShape(shapes[i], sprite.size, at + "/shapes/" + std::to_string(i), report);
    if (!shape) return std::nullopt;
    sprite.shapes.push_back(std::move(*shape));
  }
  if (node.contains("labels")) {
    const json& labels = node.at("labels");
    if (!labels.is_array()) {
      report.fail(at + "/labels", "expected an array of labels");
      return std::nullopt;
    }
    for (size_t i = 0; i < labels.size(); ++i) {
      auto label = parseLabel(labels[i], at + "/labels/" + std::to_string(i), report);
      if (!label) return std::nullopt;
      sprite.labels.push_back(std::move(*label));
    }
    sprite.ownLabels = sprite.labels.size();
  }
  return sprite;
}

// --- tessellation -------------------------------------------------------------------------------

int segmentsFor(float nativeRadius, int minimum, int maximum) {
  // About one segment per 6 reference units of arc.
  const int n = static_cast<int>(std::ceil(2 * kPi * nativeRadius / 6.0f));
  return std::clamp(n, minimum, maximum);
}

void addEllipse(std::vector<UnitPolygon>& out, Vec2 c, float rx, float ry, Vec2 native, Color color) {
  if (rx <= 0 || ry <= 0) return;
  const int n = segmentsFor(std::max(rx * native.x, ry * native.y), 8, 48);
  UnitPolygon poly;
  poly.color = color;
  poly.points.reserve(n);
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    poly.points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  out.push_back(std::move(poly));
}

void addRoundRect(std::vector<UnitPolygon>& out, Rect r, float radius, Vec2 native, Color color) {
  if (r.w <= 0 || r.h <= 0) return;
  const float shorter = std::min(r.w * native.x, r.h * native.y);
  const float nativeR = radius * shorter;
  UnitPolygon poly;
  poly.color = color;
  if (nativeR <= 0.01f) {
    poly.points = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    out.push_back(std::move(poly));
    return;
  }
  const float rx = nativeR / native.x, ry = nativeR / native.y;
  const int perCorner = std::max(2, segmentsFor(nativeR, 8, 40) / 4);
  // Corner centres clockwise from top-right, each sweeping a quarter turn (y down).
  const Vec2 centres[4] = {{r.x + r.w - rx, r.y + ry},
                           {r.x + r.w - rx, r.y + r.h - ry},
                           {r.x + rx, r.y + r.h - ry},
                           {r.x + rx, r.y + ry}};
  const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= perCorner; ++i) {
      const float a = starts[c] + (kPi / 2) * static_cast<float>(i) / static_cast<float>(perCorner);
      poly.points.push_back({centres[c].x + rx * std::cos(a), centres[c].y + ry * std::sin(a)});
    }
  }
  out.push_back(std::move(poly));
}

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool isConvex(const std::vector<Vec2>& pts) {
  const size_t n = pts.size();
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const float c = cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    if (std::fabs(c) < 1e-9f) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

void addLine(std::vector<UnitPolygon>& out, const SpriteShape& shape, Vec2 native) {
  const float shorter = std::min(native.x, native.y);
  const float half = shape.radius * shorter / 2;  // native units
  for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
    const Vec2 a{shape.points[i].x * native.x, shape.points[i].y * native.y};
    const Vec2 b{shape.points[i + 1].x * native.x, shape.points[i + 1].y * native.y};
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 1e-6f) continue;
    const Vec2 n{-d.y / len * half, d.x / len * half};
    UnitPolygon quad;
    quad.color = shape.color;
    for (Vec2 p : {a + n, b + n, b - n, a - n}) quad.points.push_back({p.x / native.x, p.y / native.y});
    out.push_back(std::move(quad));
  }
  if (shape.round) {
    for (Vec2 p : shape.points) addEllipse(out, p, half / native.x, half / native.y, native, shape.color);
  }
}

}  // namespace

std::vector<UnitPolygon> tessellate(const std::vector<SpriteShape>& shapes, Vec2 native,
                                    const std::function<const Sprite*(std::string_view)>& lookup,
                                    std::vector<std::string>* missing) {
  std::vector<UnitPolygon> out;
  if (native.x <= 0 || native.y <= 0) return out;
  for (const SpriteShape& s : shapes) {
    switch (s.kind) {
      case SpriteShape::Kind::Rect:
        addRoundRect(out, s.box, 0, native, s.color);
        break;
      case SpriteShape::Kind::RoundRect:
        addRoundRect(out, s.box, s.radius, native, s.color);
        break;
      case SpriteShape::Kind::Ellipse:
        addEllipse(out, {s.box.x, s.box.y}, s.box.w, s.box.h, native, s.color);
        break;
      case SpriteShape::Kind::Polygon: {
        UnitPolygon poly{s.points, s.color, isConvex(s.points)};
        out.push_back(std::move(poly));
        break;
      }
      case SpriteShape::Kind::Line:
        addLine(out, s, native);
        break;
      case SpriteShape::Kind::Sprite: {
        const Sprite* child = lookup ? lookup(s.sprite) : nullptr;
        if (!child) {
          if (missing) missing->push_back(s.sprite);
          break;
        }
        for (const UnitPolygon& p : child->polygons) {
          UnitPolygon q;
          q.convex = p.convex;
          q.color = multiply(p.color, s.color);
          q.points.reserve(p.points.size());
          for (Vec2 v : p.points) q.points.push_back({s.box.x + v.x * s.box.w, s.box.y + v.y * s.box.h});
          out.push_back(std::move(q));
        }
        break;
      }
    }
  }
  return out;
}

namespace {

// The labels of the sprites a sprite draws, placed into their boxes.
void inheritLabels(Sprite& sprite, const std::function<const Sprite*(std::string_view)>& lookup) {
  for (const SpriteShape& s : sprite.shapes) {
    if (s.kind != SpriteShape::Kind::Sprite) continue;
    const Sprite* child = lookup(s.sprite);
    if (!child) continue;
    for (SpriteLabel label : child->labels) {
      label.at = {s.box.x + label.at.x * s.box.w, s.box.y + label.at.y * s.box.h};
      label.size *= std::fabs(s.box.h);
      label.width *= std::fabs(s.box.w);
      label.color = multiply(label.color, s.color);
      sprite.labels.push_back(std::move(label));
    }
  }
}

}  // namespace

namespace {

// Reads just enough of a sprites file to index it: the sprite names, where each sprite's JSON
// lies, and its size. Anything it does not expect makes it give up (the caller then parses
// the whole file, which reports the problem).
class Skimmer {
 public:
  struct Found {
    std::string name;
    std::string_view source;
    std::optional<Vec2> size;  // unset: missing or not two numbers above 0
  };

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

bool SpriteCatalogue::load(const std::string& path, std::vector<std::string>& errors, Parse parse) {
  ++revision_;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    sprites_.clear();
    text_.clear();
    errors.push_back(path + ": cannot open the file");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (parse == Parse::Eager) return fromJson(text.str(), errors, path, parse);
  sprites_.clear();
  lateErrors_.clear();
  text_ = std::move(text).str();
  fileName_ = path;
  return indexLazily(errors);
}

bool SpriteCatalogue::fromJson(std::string_view text, std::vector<std::string>& errors,
                               std::string_view fileName, Parse parse) {
  ++revision_;
  sprites_.clear();
  lateErrors_.clear();
  text_.clear();
  fileName_ = fileName;
  if (parse == Parse::Eager) return parseEager(text, errors, fileName);
  text_ = text;
  return indexLazily(errors);
}

bool SpriteCatalogue::indexLazily(std::vector<std::string>& errors) {
  std::vector<Skimmer::Found> found;
  if (!Skimmer(text_).run(found)) {
    const std::string text = std::move(text_);
    text_.clear();
    return parseEager(text, errors, fileName_);
  }
  for (Skimmer::Found& f : found) {
    Entry entry;
    entry.state = Entry::State::Unparsed;
    entry.size = f.size.value_or(Vec2{});
    entry.sourceAt = static_cast<size_t>(f.source.data() - text_.data());
    entry.sourceLength = f.source.size();
    sprites_.insert_or_assign(std::move(f.name), std::move(entry));
  }
  // A sprite without a readable size is parsed now, so that load reports it.
  const size_t before = errors.size();
  for (auto& [name, entry] : sprites_) {
    if (entry.state == Entry::State::Unparsed && !(entry.size.x > 0)) resolve(name, entry, errors);
  }
  return errors.size() == before;
}

bool SpriteCatalogue::resolve(const std::string& name, Entry& entry, std::vector<std::string>& errors) const {
  using State = Entry::State;
  if (entry.state != State::Unparsed) return entry.state == State::Done;
  entry.state = State::Busy;
  Reporter report{fileName_, errors};
  const std::string at = "/sprites/" + escapeJsonPointerToken(name);
  std::optional<Sprite> sprite;
  try {
    const std::string_view source = std::string_view(text_).substr(entry.sourceAt, entry.sourceLength);
    const json node = json::parse(source.begin(), source.end());
    sprite = parseSprite(name, node, at, report);
  } catch (const std::exception& e) {
    report.fail(at, std::string("expected valid JSON (") + e.what() + ")");
  }
  entry.sourceLength = 0;
  if (!sprite) {
    entry.state = State::Failed;
    return false;
  }
  for (size_t i = 0; i < sprite->shapes.size(); ++i) {
    const SpriteShape& shape = sprite->shapes[i];
    if (shape.kind != SpriteShape::Kind::Sprite) continue;
    const auto it = sprites_.find(shape.sprite);
    std::string problem;
    if (it == sprites_.end()) {
      problem = "expected the name of a sprite in this file (there is no \"" + shape.sprite + "\")";
    } else if (it->second.state == State::Busy) {
      problem =
          "expected a sprite that does not draw this one again (\"" + shape.sprite + "\" leads back here)";
    } else if (!resolve(it->first, it->second, errors)) {
      problem = "expected a sprite that loads (\"" + shape.sprite + "\" is broken)";
    }
    if (!problem.empty()) {
      report.fail(at + "/shapes/" + std::to_string(i) + "/sprite", problem);
      entry.state = State::Failed;
      return false;
    }
  }
  const auto lookup = [this](std::string_view n) { return find(n); };
  sprite->polygons = tessellate(sprite->shapes, sprite->size, lookup);
  inheritLabels(*sprite, lookup);
  entry.size = sprite->size;
  entry.sprite = std::move(*sprite);
  entry.state = State::Done;
  return true;
}

void SpriteCatalogue::reportLate(std::vector<std::string>& errors) const {
  for (const std::string& e : errors) {
    if (lateErrorHandler_) lateErrorHandler_(e);
    lateErrors_.push_back(e);
  }
}

bool SpriteCatalogue::parseAll(std::vector<std::string>& errors) const {
  for (auto& [name, entry] : sprites_) {
    if (entry.state != Entry::State::Unparsed) continue;
    std::vector<std::string> found;
    resolve(name, entry, found);
    reportLate(found);
  }
  errors.insert(errors.end(), lateErrors_.begin(), lateErrors_.end());
  return lateErrors_.empty();
}

bool SpriteCatalogue::parseEager(std::string_view text, std::vector<std::string>& errors,
                                 std::string_view fileName) {
  sprites_.clear();
  Reporter report{fileName, errors};
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {  // parse errors, and numbers out of range
    report.fail("", std::string("expected valid JSON (") + e.what() + ")");
    return false;
  }
  struct Pending {
    Sprite sprite;
    std::string at;
    enum class State : uint8_t { Waiting, Busy, Done, Failed } state = State::Waiting;
  };
  std::map<std::string, Pending, std::less<>> pending;
  std::vector<std::string> unparsed;
  try {
    if (!root.is_object() || !root.contains("sprites") || !root.at("sprites").is_object()) {
      report.fail("/sprites", "expected an object of sprites by name");
      return false;
    }
    for (const auto& [name, node] : root.at("sprites").items()) {
      const std::string at = "/sprites/" + escapeJsonPointerToken(name);
      if (name.empty()) {
        report.fail(at, "expected a non-empty sprite name");
        continue;
      }
      auto sprite = parseSprite(name, node, at, report);
      if (sprite) {
        pending.emplace(name, Pending{std::move(*sprite), at});
      } else {
        unparsed.push_back(name);
      }
    }
  } catch (const std::exception& e) {
    // Not expected: every access above is checked first. Report rather than throw.
    report.fail("", std::string("unexpected content (") + e.what() + ")");
  }
  // Sprites drawn by others come first; a missing, broken or circular one breaks the sprite that draws it.
  std::function<bool(Pending&)> resolvePending = [&](Pending& p) -> bool {
    using State = Pending::State;
    if (p.state == State::Done || p.state == State::Failed) return p.state == State::Done;
    p.state = State::Busy;
    for (size_t i = 0; i < p.sprite.shapes.size(); ++i) {
      const SpriteShape& shape = p.sprite.shapes[i];
      if (shape.kind != SpriteShape::Kind::Sprite) continue;
      const std::string at = p.at + "/shapes/" + std::to_string(i) + "/sprite";
      const auto it = pending.find(shape.sprite);
      std::string problem;
      if (it == pending.end() &&
          std::find(unparsed.begin(), unparsed.end(), shape.sprite) != unparsed.end()) {
        problem = "expected a sprite that loads (\"" + shape.sprite + "\" is broken)";
      } else if (it == pending.end()) {
        problem = "expected the name of a sprite in this file (there is no \"" + shape.sprite + "\")";
      } else if (it->second.state == State::Busy) {
        problem =
            "expected a sprite that does not draw this one again (\"" + shape.sprite + "\" leads back here)";
      } else if (!resolvePending(it->second)) {
        problem = "expected a sprite that loads (\"" + shape.sprite + "\" is broken)";
      }
      if (!problem.empty()) {
        report.fail(at, problem);
        p.state = State::Failed;
        return false;
      }
    }
    add(std::move(p.sprite));
    p.state = State::Done;
    return true;
  };
  for (auto& [name, p] : pending) resolvePending(p);
  return !report.failed;
}

bool SpriteCatalogue::add(Sprite sprite) {
  ++revision_;
  const auto lookup = [this](std::string_view name) { return find(name); };
  std::vector<std::string> missing;
  sprite.polygons = tessellate(sprite.shapes, sprite.size, lookup, &missing);
  inheritLabels(sprite, lookup);
  Entry entry;
  entry.size = sprite.size;
  entry.sprite = std::move(sprite);
  std::string name = entry.sprite.name;
  sprites_.insert_or_assign(std::move(name), std::move(entry));
  return missing.empty();
}

const Sprite* SpriteCatalogue::find(std::string_view name) const {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.state == Entry::State::Unparsed) {
    std::vector<std::string> errors;
    resolve(it->first, entry, errors);
    reportLate(errors);
  }
  return entry.state == Entry::State::Done ? &entry.sprite : nullptr;
}

bool SpriteCatalogue::has(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it != sprites_.end() && it->second.state != Entry::State::Failed;
}

Vec2 SpriteCatalogue::nativeSize(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() || it->second.state == Entry::State::Failed ? Vec2{} : it->second.size;
}

std::vector<std::string> SpriteCatalogue::names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [name, entry] : sprites_) {
    if (entry.state != Entry::State::Failed) out.push_back(name);
  }
  return out;
}

size_t SpriteCatalogue::size() const {
  return static_cast<size_t>(std::count_if(sprites_.begin(), sprites_.end(), [](const auto& e) {
    return e.second.state != Entry::State::Failed;
  }));
}

}  // namespace engine
