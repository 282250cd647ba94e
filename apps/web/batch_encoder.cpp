#include "apps/web/batch_encoder.h"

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

void BatchEncoder::encode(const engine::PrimitiveBatch& batch) {
  floats_.clear();
  strings_.clear();
  floats_.push_back(static_cast<float>(batch.screenWidth));
  floats_.push_back(static_cast<float>(batch.screenHeight));
  pushColor(floats_, batch.clearColor);
  floats_.push_back(batch.viewport.x);
  floats_.push_back(batch.viewport.y);
  floats_.push_back(batch.viewport.w);
  floats_.push_back(batch.viewport.h);
  const size_t countSlot = floats_.size();
  floats_.push_back(0);

  float count = 0;
  float textIndex = 0;
  for (const engine::Primitive& item : batch.items) {
    if (item.kind == engine::Primitive::Kind::Polygon) {
      const auto& poly = item.polygon;
      if (poly.points.size() < 3 || poly.color.a <= 0) continue;
      floats_.push_back(kPolygonTag);
      pushColor(floats_, poly.color);
      floats_.push_back(static_cast<float>(poly.points.size()));
      for (const engine::Vec2& p : poly.points) {
        floats_.push_back(p.x);
        floats_.push_back(p.y);
      }
    } else {
      const auto& text = item.text;
      if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) continue;
      floats_.push_back(kTextTag);
      pushColor(floats_, text.color);
      floats_.push_back(text.anchor.x);
      floats_.push_back(text.anchor.y);
      floats_.push_back(text.fontSize);
      floats_.push_back(alignCode(text.align));
      floats_.push_back(text.rotation);
      floats_.push_back(textIndex++);
      // A NUL inside a text would split the table; such a text is cut there.
      strings_.append(text.text.c_str());
      strings_.push_back('\0');
    }
    ++count;
  }
  floats_[countSlot] = count;
}

}  // namespace web
