#include "engine/draw/sprite_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>

#include "engine/draw/font.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Maps the unit box of an item onto the screen: scaled to its size, rotated about its centre.
struct ItemTransform {
  Vec2 center, size;
  float cs = 1, sn = 0;
  ItemTransform(const DrawItem& item) : center(item.center), size(item.size) {
    const float a = item.rotation * kPi / 180.0f;
    cs = std::cos(a);
    sn = std::sin(a);
  }
  [[nodiscard]] Vec2 local(Vec2 unit) const { return {(unit.x - 0.5f) * size.x, (unit.y - 0.5f) * size.y}; }
  // Counter-clockwise on a y-down screen.
  [[nodiscard]] Vec2 rotate(Vec2 l) const { return {l.x * cs + l.y * sn, -l.x * sn + l.y * cs}; }
  [[nodiscard]] Vec2 apply(Vec2 unit) const { return center + rotate(local(unit)); }
};

// Keeps a*x + b*y + c >= 0.
struct HalfPlane {
  float a = 0, b = 0, c = 0;
  [[nodiscard]] float eval(Vec2 p) const { return a * p.x + b * p.y + c; }
};

// The kept region of a fill: a union of up to two convex pieces, each an intersection of half-planes.
struct FillRegion {
  bool all = true;
  int pieces = 0;
  std::array<std::array<HalfPlane, 2>, 2> planes{};
  std::array<int, 2> counts{};

  [[nodiscard]] bool contains(Vec2 p) const {
    if (all) return true;
    for (int i = 0; i < pieces; ++i) {
      bool in = true;
      for (int j = 0; j < counts[i]; ++j) in = in && planes[i][j].eval(p) >= 0;
      if (in) return true;
    }
    return false;
  }
};

FillRegion fillRegion(float fill, FillMethod method) {
  FillRegion r;
  if (fill >= 1) return r;
  r.all = false;
  switch (method) {
    case FillMethod::Horizontal:
      r.pieces = 1;
      r.counts[0] = 1;
      r.planes[0][0] = {-1, 0, fill};
      break;
    case FillMethod::Vertical:
      r.pieces = 1;
      r.counts[0] = 1;
      r.planes[0][0] = {0, 1, -(1 - fill)};
      break;
    case FillMethod::Radial: {
      // Direction at angle t clockwise from the top (y down): (sin t, -cos t). The end ray's
      // half-plane keeps angles in [t - 180, t]: normal (-cos t, -sin t) through the centre.
      const float t = 2 * kPi * fill;
      const HalfPlane end{-std::cos(t), -std::sin(t), 0.5f * (std::cos(t) + std::sin(t))};
      const HalfPlane right{1, 0, -0.5f}, left{-1, 0, 0.5f};
      if (fill <= 0.5f) {
        r.pieces = 1;
        r.counts[0] = 2;
        r.planes[0] = {right, end};
      } else {
        r.pieces = 2;
        r.counts = {1, 2};
        r.planes[0][0] = right;
        r.planes[1] = {left, end};
      }
      break;
    }
  }
  return r;
}

// Sutherland-Hodgman against one half-plane; the polygon must be convex.
void clipConvex(const std::vector<Vec2>& in, HalfPlane h, std::vector<Vec2>& out) {
  out.clear();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = in[i], b = in[(i + 1) % n];
    const float da = h.eval(a), db = h.eval(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      const float t = da / (da - db);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
}

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Hands out primitives at the end of a list, reusing those past `used` (and their point storage).
struct Sink {
  std::vector<Primitive>& items;
  size_t used;
  const Font* font = nullptr;
  // The half a primitive does not use is left as a new one has it (a string's storage kept).
  Primitive& polygon() {
    Primitive& p = next();
    p.kind = Primitive::Kind::Polygon;
    TextPrim& t = p.text;
    t.anchor = {};
    t.fontSize = 0;
    t.color = {};
    t.align = TextAlign::Center;
    t.rotation = 0;
    t.text.clear();
    return p;
  }
  Primitive& text() {
    Primitive& p = next();
    p.kind = Primitive::Kind::Text;
    p.polygon.points.clear();
    p.polygon.color = {};
    return p;
  }
  Primitive& next() {
    if (used < items.size()) return items[used++];
    ++used;
    return items.emplace_back();
  }
};

struct Emitter {
  const ItemTransform& xf;
  Sink& out;
  std::vector<Vec2> scratchA, scratchB;

  void emit(const std::vector<Vec2>& unitPoints, Color color) {
    if (unitPoints.size() < 3) return;
    Primitive& p = out.polygon();
    p.polygon.color = color;
    p.polygon.points.resize(unitPoints.size());
    Vec2* dst = p.polygon.points.data();
    for (Vec2 u : unitPoints) *dst++ = xf.apply(u);
  }

  // A convex polygon clipped to each piece of the region.
  void emitClippedConvex(const std::vector<Vec2>& pts, Color color, const FillRegion& region) {
    for (int i = 0; i < region.pieces; ++i) {
      scratchA = pts;
      for (int j = 0; j < region.counts[i] && scratchA.size() >= 3; ++j) {
        clipConvex(scratchA, region.planes[i][j], scratchB);
        std::swap(scratchA, scratchB);
      }
      emit(scratchA, color);
    }
  }

  void polygon(const UnitPolygon& poly, Color color, const FillRegion& region) {
    if (region.all) {
      emit(poly.points, color);
    } else if (poly.convex) {
      emitClippedConvex(poly.points, color, region);
    } else {
      // Star-shaped: clip each fan triangle on its own.
      std::vector<Vec2> tri(3);
      for (size_t i = 1; i + 1 < poly.points.size(); ++i) {
        tri = {poly.points[0], poly.points[i], poly.points[i + 1]};
        emitClippedConvex(tri, color, region);
      }
    }
  }
};

void addLine(Sink& out, Vec2 anchor, float fontSize, Color color, TextAlign align, float rotation,
             const std::string& text) {
  if (text.empty() || !(fontSize > 0) || !(color.a > 0)) return;
  TextPrim& t = out.text().text;
  t.anchor = anchor;
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  t.rotation = rotation;
  t.text = text;
}

// A one-line label centred on `at` (its line box's middle), drawn at fontSize.
void addCentredLabel(Sink& out, Vec2 at, float fontSize, Color color, TextAlign align, float rotation,
                     const std::string& text) {
  if (text.empty() || !(fontSize > 0)) return;
  const TextLayout l = layoutText(out.font, "", fontSize, 0);
  const float descent = l.lineHeight - l.ascent;
  const float rad = rotation * kPi / 180.0f;
  const float down = (l.ascent - descent) / 2;  // from the box's middle to the baseline, y down
  addLine(out, {at.x + down * std::sin(rad), at.y + down * std::cos(rad)}, fontSize, color, align, rotation,
          text);
}

void addSolid(const DrawItem& item, const FillRegion& region, Color color, Sink& out) {
  const ItemTransform xf(item);
  Emitter em{xf, out, {}, {}};
  const UnitPolygon unit{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, color, true};
  em.polygon(unit, color, region);
}

void addPlaceholder(const DrawItem& item, const FillRegion& region, Sink& out) {
  const ItemTransform xf(item);
  Emitter em{xf, out, {}, {}};
  const Color black{0, 0, 0, item.color.a}, magenta{1, 0, 1, item.color.a};
  constexpr int kCells = 4;
  constexpr float step = 1.0f / kCells;
  em.polygon({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, black, true}, black, region);
  for (int y = 0; y < kCells; ++y) {
    for (int x = (y % 2); x < kCells; x += 2) {
      const float x0 = x * step, y0 = y * step;
      em.polygon({{{x0, y0}, {x0 + step, y0}, {x0 + step, y0 + step}, {x0, y0 + step}}, magenta, true},
                 magenta, region);
    }
  }
  // The name on a dark band across the middle, sized to fit the width.
  em.polygon({{{0, 0.4f}, {1, 0.4f}, {1, 0.6f}, {0, 0.6f}}, black, true}, black, region);
  const float w = std::fabs(item.size.x), h = std::fabs(item.size.y);
  const float fontSize = std::min(0.15f * h, w / (0.6f * static_cast<float>(item.sprite.size()) + 1.0f));
  if (region.contains({0.5f, 0.5f})) {
    addCentredLabel(out, xf.apply({0.5f, 0.5f}), fontSize, {1, 1, 1, item.color.a}, TextAlign::Center,
                    item.rotation, item.sprite.empty() ? std::string("(no sprite)") : item.sprite);
  }
}

// Whether a picture is one plain colour all over (a veil, a flat background): only such a
// picture is stretched over a wider screen.
bool isPlain(const DrawItem& item, const SpriteCatalogue& sprites) {
  if (item.kind == DrawItem::Kind::Solid) return true;
  const Sprite* sprite = sprites.find(item.sprite);
  if (sprite == nullptr || sprite->polygons.empty() || !sprite->labels.empty()) return false;
  return std::all_of(sprite->polygons.begin(), sprite->polygons.end(),
                     [&](const UnitPolygon& p) { return p.color == sprite->polygons[0].color; });
}

void paintPicture(const DrawItem& item, const FillRegion& region, const SpriteCatalogue& sprites, Sink& out) {
  if (item.kind == DrawItem::Kind::Solid) {
    addSolid(item, region, item.color, out);
    return;
  }
  const Sprite* sprite = sprites.find(item.sprite);
  if (!sprite) {
    addPlaceholder(item, region, out);
    return;
  }
  const ItemTransform xf(item);
  Emitter em{xf, out, {}, {}};
  for (const UnitPolygon& poly : sprite->polygons) {
    const Color color = multiply(poly.color, item.color);
    if (!(color.a > 0)) continue;
    em.polygon(poly, color, region);
  }
  for (const SpriteLabel& label : sprite->labels) {
    if (!region.contains(label.at)) continue;
    addCentredLabel(out, xf.apply(label.at), label.size * std::fabs(item.size.y),
                    multiply(label.color, item.color), label.align, item.rotation, label.text);
  }
}

void paintText(const DrawItem& item, Sink& out) {
  // Lines broken as layoutText says, the block centred in the box, aligned across it.
  const ItemTransform xf(item);
  const float boxWidth = std::fabs(item.size.x);
  const TextLayout l = layoutText(out.font, item.text, item.fontSize, item.wrap ? boxWidth : 0);
  const float x = item.align == TextAlign::Left    ? -boxWidth / 2
                  : item.align == TextAlign::Right ? boxWidth / 2
                                                   : 0;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const float baseline = -l.height / 2 + l.ascent + float(i) * l.lineHeight;
    addLine(out, item.center + xf.rotate({x, baseline}), item.fontSize, item.color, item.align, item.rotation,
            l.lines[i]);
  }
}

// Keeps what lies inside clip of the primitives from `from` on: polygons are cut at its edges
// (one straddling the edge as its fan's triangles, each cut on its own), a text line stays
// when its middle is inside (a glyph cannot be cut).
void clipPrimitives(Sink& out, size_t from, const Rect& clip) {
  const std::array<HalfPlane, 4> edges{HalfPlane{1, 0, -clip.x}, HalfPlane{-1, 0, clip.x + clip.w},
                                       HalfPlane{0, 1, -clip.y}, HalfPlane{0, -1, clip.y + clip.h}};
  auto inside = [&](const std::vector<Vec2>& pts) {
    return std::all_of(pts.begin(), pts.end(), [&](Vec2 p) { return clip.contains(p); });
  };
  auto outside = [&](const std::vector<Vec2>& pts) {
    return std::any_of(edges.begin(), edges.end(), [&](const HalfPlane& h) {
      return std::all_of(pts.begin(), pts.end(), [&](Vec2 p) { return h.eval(p) <= 0; });
    });
  };
  bool allInside = true;
  for (size_t i = from; i < out.used && allInside; ++i) {
    const Primitive& p = out.items[i];
    allInside = p.kind == Primitive::Kind::Polygon ? inside(p.polygon.points) : clip.contains(p.text.anchor);
  }
  if (allInside) return;  // the usual case: nothing to cut

  std::vector<Primitive> made(std::make_move_iterator(out.items.begin() + std::ptrdiff_t(from)),
                              std::make_move_iterator(out.items.begin() + std::ptrdiff_t(out.used)));
  out.used = from;
  std::vector<Vec2> a, b;
  for (Primitive& p : made) {
    if (p.kind == Primitive::Kind::Text) {
      const TextPrim& t = p.text;
      const float w = layoutText(out.font, t.text, t.fontSize, 0).width;
      const float mid = t.align == TextAlign::Left ? w / 2 : t.align == TextAlign::Right ? -w / 2 : 0;
      if (clip.contains({t.anchor.x + mid, t.anchor.y})) out.text().text = t;
      continue;
    }
    const std::vector<Vec2>& pts = p.polygon.points;
    if (pts.size() < 3 || outside(pts)) continue;
    if (inside(pts)) {
      Primitive& q = out.polygon();
      q.polygon.color = p.polygon.color;
      q.polygon.points = pts;
      continue;
    }
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
      a = {pts[0], pts[k], pts[k + 1]};
      for (const HalfPlane& h : edges) {
        clipConvex(a, h, b);
        std::swap(a, b);
        if (a.size() < 3) break;
      }
      if (a.size() < 3) continue;
      Primitive& q = out.polygon();
      q.polygon.color = p.polygon.color;
      q.polygon.points = a;
    }
  }
}

// Side art: copies of the sprite at the item's height laid outwards from `left` and `right` (the
// frame's edges) over `area`, mirrored on the left and every other copy mirrored again, so
// neighbours meet edge to edge.
void paintSides(const DrawItem& item, const Sprite& sprite, float left, float right, const Rect& area,
                const SpriteCatalogue& sprites, Sink& out) {
  if (!(sprite.size.x > 0) || !(sprite.size.y > 0)) return;
  const float h = std::fabs(item.size.y);
  const float w = h * sprite.size.x / sprite.size.y;
  if (!(w >= 1) || !std::isfinite(w) || !std::isfinite(left) || !std::isfinite(right)) return;
  DrawItem tile = item;
  tile.kind = DrawItem::Kind::Sprite;
  tile.sprite = sprite.name;
  tile.sides = false;
  tile.cover = {};
  tile.clip = {};
  tile.rotation = 0;
  tile.fill = 1;
  constexpr int kMaxCopies = 64;
  for (int i = 0; i < kMaxCopies && right + float(i) * w < area.x + area.w; ++i) {
    tile.center = {right + (float(i) + 0.5f) * w, item.center.y};
    tile.size = {i % 2 == 0 ? w : -w, h};
    paintPicture(tile, FillRegion{}, sprites, out);
  }
  for (int i = 0; i < kMaxCopies && left - float(i) * w > area.x; ++i) {
    tile.center = {left - (float(i) + 0.5f) * w, item.center.y};
    tile.size = {i % 2 == 0 ? -w : w, h};
    paintPicture(tile, FillRegion{}, sprites, out);
  }
}

// What a full-height background shows beside the frame on a wider screen.
struct SideFill {
  enum class Kind : uint8_t { None, Stretched, Art, Ground };
  Kind kind = Kind::None;
  const Sprite* art = nullptr;  // Art: the side art; Ground: the picture
};

SideFill sideFillOf(const DrawItem& item, const SpriteCatalogue& sprites) {
  const bool covers =
      item.cover.w > 0 && item.cover.h > 0 &&
      (item.cover.w > std::fabs(item.size.x) + 0.5f || item.cover.h > std::fabs(item.size.y) + 0.5f);
  if (!covers || item.sides) return {};
  if (isPlain(item, sprites)) return {SideFill::Kind::Stretched, nullptr};
  if (const Sprite* art = sprites.find(item.sprite + "_sides")) return {SideFill::Kind::Art, art};
  const Sprite* own = sprites.find(item.sprite);
  if (own == nullptr || own->polygons.empty()) return {};
  return {SideFill::Kind::Ground, own};
}

void paintItem(const DrawItem& item, const SpriteCatalogue& sprites, Sink& out) {
  if (!(item.color.a > 0)) return;
  if (item.sides) {
    const float half = std::fabs(item.size.x) / 2;
    if (const Sprite* art = sprites.find(item.sprite))
      paintSides(item, *art, item.center.x - half, item.center.x + half, item.cover, sprites, out);
    return;
  }
  const bool clipped = item.clip.w > 0 && item.clip.h > 0;
  if (item.kind == DrawItem::Kind::Text) {
    const size_t from = out.used;
    paintText(item, out);
    if (clipped) clipPrimitives(out, from, item.clip);
    return;
  }
  if (!(item.fill > 0) || item.size.x == 0 || item.size.y == 0) return;
  if (!std::isfinite(item.size.x) || !std::isfinite(item.size.y)) return;
  const FillRegion region = fillRegion(clamp01(item.fill), item.fillMethod);
  // A picture on a wider screen: its own side art beside the frame (or beside itself when not held
  // to the frame), never a stretched copy.
  const SideFill side = sideFillOf(item, sprites);
  const float half = std::fabs(item.size.x) / 2;
  const float left = clipped ? item.clip.x : item.center.x - half;
  const float right = clipped ? item.clip.x + item.clip.w : item.center.x + half;
  if (side.kind == SideFill::Kind::Art) {
    paintSides(item, *side.art, left, right, item.cover, sprites, out);
  } else if (side.kind == SideFill::Kind::Ground) {
    // No side art drawn for it: its first (ground) colour, so what lies below does not show.
    const Color ground = multiply(side.art->polygons[0].color, item.color);
    const Rect& c = item.cover;
    for (const Rect& band : {Rect{c.x, c.y, left - c.x, c.h}, Rect{right, c.y, c.x + c.w - right, c.h}}) {
      if (!(band.w > 0)) continue;
      DrawItem flat = item;
      flat.kind = DrawItem::Kind::Solid;
      flat.cover = flat.clip = {};
      flat.rotation = 0;
      flat.center = {band.x + band.w / 2, band.y + band.h / 2};
      flat.size = {band.w, band.h};
      addSolid(flat, FillRegion{}, ground, out);
    }
  } else if (side.kind == SideFill::Kind::Stretched) {
    DrawItem back = item;
    back.cover = {};
    back.clip = {};
    back.rotation = 0;
    back.center = {item.cover.x + item.cover.w / 2, item.cover.y + item.cover.h / 2};
    back.size = {std::copysign(item.cover.w, item.size.x), std::copysign(item.cover.h, item.size.y)};
    paintItem(back, sprites, out);
    if (item.color.a < 1) return;  // a see-through veil is drawn once, stretched
  }
  const size_t from = out.used;
  paintPicture(item, region, sprites, out);
  if (clipped) clipPrimitives(out, from, item.clip);
}

}  // namespace

std::string shownSideArt(const DrawList& list, const SpriteCatalogue& sprites) {
  std::string shown = "none";
  for (const DrawItem& item : list.items) {
    if (!(item.color.a > 0)) continue;
    if (item.sides) {
      if (sprites.find(item.sprite) != nullptr) shown = item.sprite;
      continue;
    }
    const SideFill side = sideFillOf(item, sprites);
    if (side.kind == SideFill::Kind::Art) {
      shown = side.art->name;
    } else if (side.kind == SideFill::Kind::Ground) {
      shown = "ground of " + item.sprite;
    } else if (side.kind == SideFill::Kind::Stretched) {
      const Sprite* sprite = item.kind == DrawItem::Kind::Solid ? nullptr : sprites.find(item.sprite);
      const float alpha = item.color.a * (sprite != nullptr ? sprite->polygons[0].color.a : 1.f);
      if (alpha >= 1) shown = "plain";
    }
  }
  return shown;
}

void appendPrimitives(const DrawItem& item, const SpriteCatalogue& sprites, std::vector<Primitive>& out,
                      const Font* font) {
  Sink sink{out, out.size(), font};
  paintItem(item, sprites, sink);
  out.resize(sink.used);  // a clip may have taken back some it made
}

PrimitiveBatch buildPrimitives(const DrawList& list, const SpriteCatalogue& sprites) {
  PrimitiveBatch batch;
  buildPrimitives(list, sprites, batch);
  return batch;
}

namespace {

// Every field that goes into an item's primitives.
bool sameItem(const DrawItem& a, const DrawItem& b) {
  const Rect &c = a.cover, &d = b.cover;
  const Rect &e = a.clip, &f = b.clip;
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
         a.color == b.color && a.fill == b.fill && a.fillMethod == b.fillMethod && a.fontSize == b.fontSize &&
         a.align == b.align && a.wrap == b.wrap && c.x == d.x && c.y == d.y && c.w == d.w && c.h == d.h &&
         e.x == f.x && e.y == f.y && e.w == f.w && e.h == f.h && a.sides == b.sides && a.sprite == b.sprite &&
         a.text == b.text;
}

// Whether the cache's runs still describe batch.items as made with these sprites and this font.
bool cacheHolds(const PrimitiveBatch& batch, const SpriteCatalogue& sprites, const Font* font) {
  const PrimitiveCache& c = batch.cache;
  if (c.sprites != &sprites || c.spritesRevision != sprites.revision() || c.font != font) return false;
  size_t total = 0;
  for (const PrimitiveCache::Run& run : c.runs) total += run.count;
  return total == batch.items.size();
}

// Brings the cache's runs and batch.items up to date, one list item at a time: in place while
// every item keeps its number of primitives; from the first that does not (or an item that came or
// went), the rest is built in a pair of new vectors, put in place at the end, so a wholly new list
// costs no more than building it afresh.
struct CacheWalk {
  PrimitiveBatch& batch;
  const SpriteCatalogue& sprites;
  const Font* font;
  size_t run = 0, oldAt = 0;  // the run compared next, and where its primitives are
  size_t at = 0;              // where the current item's primitives go
  bool rebuilding = false;
  size_t keptItems = 0, keptRuns = 0;  // what stays where it is once rebuilding
  std::vector<Primitive> restItems{};
  std::vector<PrimitiveCache::Run> restRuns{};

  [[nodiscard]] bool runIs(size_t i, const DrawItem& item) const {
    const std::vector<PrimitiveCache::Run>& runs = batch.cache.runs;
    return i < runs.size() && sameItem(runs[i].item, item);
  }
  void startRebuilding() {
    if (rebuilding) return;
    rebuilding = true;
    keptItems = oldAt;
    keptRuns = run;
    batch.changes.inPlace = false;
  }
  void keep() {
    PrimitiveCache::Run& r = batch.cache.runs[run];
    const size_t count = r.count;
    if (rebuilding) {
      for (size_t k = 0; k < count; ++k) restItems.push_back(std::move(batch.items[oldAt + k]));
      restRuns.push_back(std::move(r));
    }
    oldAt += count;
    at += count;
    ++run;
  }
  // Skips the current run: its item is gone.
  void drop() {
    startRebuilding();
    oldAt += batch.cache.runs[run].count;
    ++run;
  }
  // Paints item in place of the current run (replace) or before it.
  void paint(const DrawItem& item, bool replace) {
    PrimitiveCache& c = batch.cache;
    Sink sink{c.scratch, 0, font};
    paintItem(item, sprites, sink);
    const size_t made = sink.used;
    const bool replacing = replace && run < c.runs.size();
    if (!replacing || c.runs[run].count != made) startRebuilding();
    if (rebuilding) {
      for (size_t k = 0; k < made; ++k) restItems.push_back(std::move(c.scratch[k]));
      restRuns.push_back({item, made});
      if (replacing) {
        oldAt += c.runs[run].count;
        ++run;
      }
      at += made;
      return;
    }
    // Swapped, not copied: the old primitives' storage is reused for the next changed item.
    for (size_t k = 0; k < made; ++k) std::swap(batch.items[at + k], c.scratch[k]);
    // A big picture's old primitives are let go rather than kept for the next change.
    if (c.scratch.size() > 64) std::vector<Primitive>().swap(c.scratch);
    c.runs[run].item = item;
    std::vector<PrimitiveChanges::Range>& repainted = batch.changes.repainted;
    if (made > 0) {
      if (!repainted.empty() && repainted.back().first + repainted.back().count == at) {
        repainted.back().count += made;
      } else {
        repainted.push_back({at, made});
      }
    }
    oldAt += made;
    at += made;
    ++run;
  }
  // Whatever is left was made for items past the end of the list.
  void finish() {
    std::vector<Primitive>& items = batch.items;
    std::vector<PrimitiveCache::Run>& runs = batch.cache.runs;
    if (run < runs.size()) startRebuilding();
    if (!rebuilding) return;
    items.resize(keptItems);
    items.insert(items.end(), std::make_move_iterator(restItems.begin()),
                 std::make_move_iterator(restItems.end()));
    runs.resize(keptRuns);
    runs.insert(runs.end(), std::make_move_iterator(restRuns.begin()),
                std::make_move_iterator(restRuns.end()));
  }
};

}  // namespace

void buildPrimitives(const DrawList& list, const SpriteCatalogue& sprites, PrimitiveBatch& batch) {
  batch.screenWidth = list.screenWidth;
  batch.screenHeight = list.screenHeight;
  batch.clearColor = list.clearColor;
  batch.viewport = list.viewport;
  batch.font = list.font;
  PrimitiveCache& cache = batch.cache;
  PrimitiveChanges& changes = batch.changes;
  ++changes.build;
  changes.inPlace = true;
  changes.repainted.clear();
  if (!cacheHolds(batch, sprites, list.font)) {
    changes.inPlace = false;
    cache.runs.clear();
    cache.sprites = &sprites;
    cache.spritesRevision = sprites.revision();
    cache.font = list.font;
    batch.items.clear();
  }
  if (cache.runs.empty()) {
    size_t expected = 0;
    for (const DrawItem& item : list.items) {
      const Sprite* sprite = item.kind == DrawItem::Kind::Sprite ? sprites.find(item.sprite) : nullptr;
      expected += sprite ? sprite->polygons.size() + sprite->labels.size() : 12;
    }
    batch.items.reserve(expected);
  }
  // Items are matched in order; one that came or went between two kept ones shifts nothing after it.
  CacheWalk walk{batch, sprites, list.font};
  const std::vector<DrawItem>& items = list.items;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (walk.runIs(walk.run, item)) {
      walk.keep();
    } else if (walk.runIs(walk.run + 1, item)) {
      walk.drop();  // the one before it is gone
      walk.keep();
    } else if (i + 1 < items.size() && walk.runIs(walk.run, items[i + 1])) {
      walk.paint(item, false);  // a new one before a kept one
    } else {
      walk.paint(item, true);
    }
  }
  walk.finish();
}

}  // namespace engine
