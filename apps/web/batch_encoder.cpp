#include "apps/web/batch_encoder.h"

#include <algorithm>
#include <cmath>

namespace web {

namespace {

void pushColor(std::vector<float>& out, const engine::Color& c) {
  out.push_back(c.r);
  out.push_back(c.g);
  out.push_back(c.b);
  out.push_back(c.a);
}

float alignCode(engine::TextAlign align) {
  switch (align) {
    case engine::TextAlign::Left:
      return 0;
    case engine::TextAlign::Center:
      return 1;
    case engine::TextAlign::Right:
      return 2;
  }
  return 1;
}

}  // namespace

void BatchEncoder::header(const engine::PrimitiveBatch& batch, size_t regions) {
  floats_.clear();
  strings_.clear();
  textIndex_ = 0;
  floats_.push_back(static_cast<float>(batch.screenWidth));
  floats_.push_back(static_cast<float>(batch.screenHeight));
  pushColor(floats_, batch.clearColor);
  floats_.push_back(batch.viewport.x);
  floats_.push_back(batch.viewport.y);
  floats_.push_back(batch.viewport.w);
  floats_.push_back(batch.viewport.h);
  floats_.push_back(static_cast<float>(regions));
}

size_t BatchEncoder::block(float x, float y, float w, float h) {
  floats_.push_back(x);
  floats_.push_back(y);
  floats_.push_back(w);
  floats_.push_back(h);
  floats_.push_back(0);
  floats_.push_back(0);
  return floats_.size() - 2;
}

template <class Items>
void BatchEncoder::blockItems(const engine::PrimitiveBatch& batch, const PixelBox& box, const Items& indexes,
                              size_t slot) {
  const std::vector<engine::Primitive>& items = batch.items;
  size_t from = 0;
  for (size_t k = indexes.size(); k-- > 0;) {
    if (coversBox(items[indexes[k]], box)) {
      from = k;
      floats_[slot] = 1;
      break;
    }
  }
  float count = 0;
  for (size_t k = from; k < indexes.size(); ++k) {
    const engine::Primitive& p = items[indexes[k]];
    if (!drawsSomething(p)) continue;
    item(p);
    ++count;
  }
  floats_[slot + 1] = count;
}

namespace {

// Every index of a batch, as blockItems takes them.
struct AllItems {
  size_t count;
  [[nodiscard]] size_t size() const { return count; }
  size_t operator[](size_t k) const { return k; }
};

PixelBox viewportBox(const engine::Rect& v) {
  const int x0 = static_cast<int>(std::floor(v.x)), y0 = static_cast<int>(std::floor(v.y));
  return {x0, y0, static_cast<int>(std::ceil(v.x + v.w)) - x0, static_cast<int>(std::ceil(v.y + v.h)) - y0};
}

}  // namespace

void BatchEncoder::item(const engine::Primitive& item) {
  if (item.kind == engine::Primitive::Kind::Polygon) {
    const auto& poly = item.polygon;
    floats_.push_back(kPolygonTag);
    pushColor(floats_, poly.color);
    floats_.push_back(static_cast<float>(poly.points.size()));
    for (const engine::Vec2& p : poly.points) {
      floats_.push_back(p.x);
      floats_.push_back(p.y);
    }
    return;
  }
  const auto& text = item.text;
  floats_.push_back(kTextTag);
  pushColor(floats_, text.color);
  floats_.push_back(text.anchor.x);
  floats_.push_back(text.anchor.y);
  floats_.push_back(text.fontSize);
  floats_.push_back(alignCode(text.align));
  floats_.push_back(text.rotation);
  floats_.push_back(textIndex_++);
  // A NUL inside a text would split the table; such a text is cut there.
  strings_.append(text.text.c_str());
  strings_.push_back('\0');
}

void BatchEncoder::encode(const engine::PrimitiveBatch& batch) {
  header(batch, 0);
  const engine::Rect& v = batch.viewport;
  // A clip edge through pixels blends what is under the cover into them: then nothing is left out.
  const bool aligned =
      v.x == std::floor(v.x) && v.y == std::floor(v.y) && v.w == std::floor(v.w) && v.h == std::floor(v.h);
  const PixelBox box = aligned ? viewportBox(v) : PixelBox{-(1 << 29), -(1 << 29), 1 << 30, 1 << 30};
  blockItems(batch, box, AllItems{batch.items.size()}, block(v.x, v.y, v.w, v.h));
}

void BatchEncoder::encode(const engine::PrimitiveBatch& batch, const RepaintPlan& plan) {
  if (plan.kind != RepaintPlan::Kind::Regions) {
    encode(batch);
    return;
  }
  const size_t regions = std::min(plan.regions.size(), plan.items.size());
  header(batch, regions);
  for (size_t r = 0; r < regions; ++r) {
    const PixelBox& box = plan.regions[r];
    const size_t slot = block(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                              static_cast<float>(box.h));
    blockItems(batch, box, plan.items[r], slot);
  }
}

void BatchEncoder::encodeTexts(const engine::PrimitiveBatch& batch) {
  header(batch, 0);
  const engine::Rect& v = batch.viewport;
  const size_t slot = block(v.x, v.y, v.w, v.h);
  float count = 0;
  for (const engine::Primitive& p : batch.items) {
    if (p.kind != engine::Primitive::Kind::Text || !drawsSomething(p)) continue;
    item(p);
    ++count;
  }
  floats_[slot + 1] = count;
}

}  // namespace web
