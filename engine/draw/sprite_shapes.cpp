#include "engine/draw/sprite_shapes.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/scenes/json_pointer.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr float kPi = std::numbers::pi_v<float>;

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

#define POCKET_COLOUR_EXPECTED "expected a colour \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\""
const char* const kColourExpected = POCKET_COLOUR_EXPECTED;

std::optional<SpriteShape> parseSpriteRef(const json& node, const std::string& at, SpriteReporter& report) {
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
                                      SpriteReporter& report) {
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
    report.fail(at + "/c", POCKET_COLOUR_EXPECTED " (missing)");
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

std::optional<SpriteLabel> parseLabel(const json& node, const std::string& at, SpriteReporter& report) {
  if (!node.is_object()) {
    report.fail(at, "expected a label object {\"text\": ..., \"at\": [x, y], \"size\": s, \"c\": ...}");
    return std::nullopt;
  }
  for (const auto& [name, unused] : node.items()) {
    if (name != "text" && name != "at" && name != "size" && name != "c" && name != "align" &&
        name != "width" && name != "decor") {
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
      report.fail(at + "/width",
                  "expected a number above 0 and at most 1 (a fraction of the sprite's width)");
      return std::nullopt;
    }
    label.width = w.get<float>();
  }
  if (node.contains("decor")) {
    if (!node.at("decor").is_boolean()) {
      report.fail(at + "/decor", "expected true or false");
      return std::nullopt;
    }
    label.decor = node.at("decor").get<bool>();
  }
  if (node.contains("c")) {
    const auto color = parseColor(node.at("c"));
    if (!color) {
      report.fail(at + "/c", kColourExpected);
      return std::nullopt;
    }
    label.color = *color;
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

}  // namespace

void SpriteReporter::fail(const std::string& pointer, std::string_view what) {
  errors.push_back(std::string(file) + ": " + (pointer.empty() ? "/" : pointer) + ": " + std::string(what));
  failed = true;
}

std::optional<Sprite> parseSprite(const std::string& name, const json& node, const std::string& at,
                                  SpriteReporter& report) {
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

namespace {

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

}  // namespace engine
