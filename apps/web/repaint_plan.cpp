#include "apps/web/repaint_plan.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/font.h"

namespace web {

namespace {

PixelBox boxOf(float x0, float y0, float x1, float y1) {
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  x0 = std::clamp(x0, -1e6f, 1e6f);
  x1 = std::clamp(x1, -1e6f, 1e6f);
  y0 = std::clamp(y0, -1e6f, 1e6f);
  y1 = std::clamp(y1, -1e6f, 1e6f);
  // One pixel more on every side: antialiased edges reach into it.
  const int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
  return {ix, iy, static_cast<int>(std::ceil(x1)) + 1 - ix, static_cast<int>(std::ceil(y1)) + 1 - iy};
}

// How much larger the union of a and b is than the two apart.
long mergeCost(const PixelBox& a, const PixelBox& b) {
  return unite(a, b).area() - a.area() - b.area();
}

}  // namespace

PixelBox primitiveBounds(const engine::Primitive& item, const engine::Font* font) {
  if (item.kind == engine::Primitive::Kind::Polygon) {
    const std::vector<engine::Vec2>& p = item.polygon.points;
    if (p.empty()) return {};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const engine::Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return boxOf(x0, y0, x1, y1);
  }
  const engine::TextPrim& t = item.text;
  if (t.text.empty() || t.fontSize <= 0) return {};
  const float size = t.fontSize;
  const float measured = font != nullptr && font->loaded()
                             ? font->lineWidth(t.text, size)
                             : 0.6f * size * static_cast<float>(engine::decodeUtf8(t.text).size());
  // The browser shapes the glyphs itself (a glyph the font lacks comes from another font, accents
  // reach above the ascent): a quarter em more on each side, room above and below.
  const float pad = 0.25f * size + 2;
  const float w = measured + 2 * pad;
  const float up = 1.25f * size, down = 0.5f * size;
  if (t.rotation != 0) {
    const float reach = std::hypot(w, up + down);
    return boxOf(t.anchor.x - reach, t.anchor.y - reach, t.anchor.x + reach, t.anchor.y + reach);
  }
  const float left = t.align == engine::TextAlign::Left    ? t.anchor.x - pad
                     : t.align == engine::TextAlign::Right ? t.anchor.x - measured - pad
                                                           : t.anchor.x - w / 2;
  return boxOf(left, t.anchor.y - up, left + w, t.anchor.y + down);
}

bool drawsSomething(const engine::Primitive& item) {
  if (item.kind == engine::Primitive::Kind::Polygon) {
    return item.polygon.points.size() >= 3 && item.polygon.color.a > 0;
  }
  return !item.text.text.empty() && item.text.color.a > 0 && item.text.fontSize > 0;
}

bool coversBox(const engine::Primitive& item, const PixelBox& box) {
  if (item.kind != engine::Primitive::Kind::Polygon || item.polygon.color.a < 1) return false;
  const std::vector<engine::Vec2>& p = item.polygon.points;
  if (p.size() != 4) return false;
  // Four corners of an axis-aligned rectangle, in either winding.
  const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!across && !down) return false;
  const float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  const float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  return x0 <= static_cast<float>(box.x - 1) && y0 <= static_cast<float>(box.y - 1) &&
         x1 >= static_cast<float>(box.x + box.w + 1) && y1 >= static_cast<float>(box.y + box.h + 1);
}

void RepaintPlanner::addRegion(PixelBox box) {
  if (box.empty()) return;
  std::vector<PixelBox>& regions = plan_.regions;
  for (;;) {
    // Regions stay apart: one that meets another takes it in (and may then meet a third).
    bool merged = false;
    for (size_t i = 0; i < regions.size(); ++i) {
      if (overlaps(regions[i], box)) {
        box = unite(box, regions[i]);
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
    if (merged) continue;
    if (regions.size() < kMaxRegions) {
      regions.push_back(box);
      return;
    }
    // One too many: the new box goes into the region it adds least to.
    size_t best = 0;
    for (size_t i = 1; i < regions.size(); ++i) {
      if (mergeCost(regions[i], box) < mergeCost(regions[best], box)) best = i;
    }
    box = unite(box, regions[best]);
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(best));
  }
}

void RepaintPlanner::markChanged(size_t index, const engine::Primitive& item, const engine::Font* font) {
  next_[index] = primitiveBounds(item, font);
  changedAt_.push_back(index);
}

void RepaintPlanner::findChanges(const engine::PrimitiveBatch& batch) {
  const std::vector<engine::Primitive>&a = last_, &b = batch.items;
  const engine::Font* font = batch.font;
  changedAt_.clear();
  wholeCopy_ = false;
  // The next build of the batch planned last, made in place: only its repainted primitives differ.
  const engine::PrimitiveChanges& changes = batch.changes;
  if (&batch == lastBatch_ && changes.build == lastBuild_ + 1 && changes.inPlace && a.size() == b.size()) {
    next_ = lastBounds_;
    for (const engine::PrimitiveChanges::Range& r : changes.repainted) {
      for (size_t i = r.first; i < r.first + r.count && i < b.size(); ++i) {
        if (samePrimitive(a[i], b[i])) continue;
        markChanged(i, b[i], font);
        addRegion(lastBounds_[i]);
        addRegion(next_[i]);
      }
    }
    return;
  }
  next_.resize(b.size());
  if (a.size() == b.size()) {
    for (size_t i = 0; i < b.size(); ++i) {
      if (samePrimitive(a[i], b[i])) {
        next_[i] = lastBounds_[i];
      } else {
        markChanged(i, b[i], font);
        addRegion(lastBounds_[i]);
        addRegion(next_[i]);
      }
    }
    return;
  }
  // Primitives came or went: everything between the common start and the common end changed.
  wholeCopy_ = true;
  size_t head = 0;
  while (head < a.size() && head < b.size() && samePrimitive(a[head], b[head])) {
    next_[head] = lastBounds_[head];
    ++head;
  }
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         samePrimitive(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) {
    next_[b.size() - 1 - tail] = lastBounds_[a.size() - 1 - tail];
    ++tail;
  }
  for (size_t i = head; i < a.size() - tail; ++i) addRegion(lastBounds_[i]);
  for (size_t i = head; i < b.size() - tail; ++i) {
    next_[i] = primitiveBounds(b[i], font);
    addRegion(next_[i]);
  }
}

void RepaintPlanner::keep(const engine::PrimitiveBatch& batch) {
  lastScreen_ = {batch.screenWidth, batch.screenHeight, batch.clearColor, batch.viewport};
  lastBatch_ = &batch;
  lastBuild_ = batch.changes.build;
  if (!wholeCopy_ && last_.size() == batch.items.size()) {
    for (size_t i : changedAt_) last_[i] = batch.items[i];
  } else {
    last_ = batch.items;  // assigned into the storage it has
  }
  std::swap(lastBounds_, next_);
  hasLast_ = true;
}

const RepaintPlan& RepaintPlanner::plan(const engine::PrimitiveBatch& batch, Canvas canvas) {
  plan_.regions.clear();
  const Screen& s = lastScreen_;
  const engine::Rect& v = batch.viewport;
  const bool comparable = canvas != Canvas::Lost && hasLast_ && s.width == batch.screenWidth &&
                          s.height == batch.screenHeight && s.clear == batch.clearColor &&
                          s.viewport.x == v.x && s.viewport.y == v.y && s.viewport.w == v.w &&
                          s.viewport.h == v.h;
  if (!comparable) {
    next_.resize(batch.items.size());
    for (size_t i = 0; i < batch.items.size(); ++i) next_[i] = primitiveBounds(batch.items[i], batch.font);
    wholeCopy_ = true;
    keep(batch);
    plan_.kind = RepaintPlan::Kind::Whole;
    return plan_;
  }
  findChanges(batch);
  keep(batch);
  // Only what lies on the canvas counts; the rectangles are taken apart again where clipping
  // them made them meet.
  const PixelBox viewport = viewportPixels(v);
  std::vector<PixelBox> found;
  found.swap(plan_.regions);
  long area = 0;
  for (const PixelBox& r : found) addRegion(intersect(r, viewport));
  for (const PixelBox& r : plan_.regions) area += r.area();
  if (plan_.regions.empty()) {
    plan_.kind = RepaintPlan::Kind::Nothing;
    return plan_;
  }
  if (canvas == Canvas::KeptUnmeasured ||
      static_cast<double>(area) > kWholeShare * static_cast<double>(viewport.area())) {
    plan_.regions.clear();
    plan_.kind = RepaintPlan::Kind::Whole;
    return plan_;
  }
  plan_.kind = RepaintPlan::Kind::Regions;
  chooseItems(batch);
  return plan_;
}

void RepaintPlanner::chooseItems(const engine::PrimitiveBatch& batch) {
  const std::vector<PixelBox>& bounds = lastBounds_;  // the batch's own, after keep
  plan_.items.resize(plan_.regions.size());
  for (size_t r = 0; r < plan_.regions.size(); ++r) {
    std::vector<uint32_t>& chosen = plan_.items[r];
    chosen.clear();
    for (size_t i = 0; i < batch.items.size(); ++i) {
      if (overlaps(bounds[i], plan_.regions[r]) && drawsSomething(batch.items[i])) {
        chosen.push_back(static_cast<uint32_t>(i));
      }
    }
  }
}

}  // namespace web
