#include "apps/desktop/sdl_batch_renderer.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(engine::clamp01(v) * 255.0f));
}

SDL_Color toSdl(engine::Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

bool near(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}

// An axis-aligned rectangle given as four corners in either winding.
bool asRect(const std::vector<engine::Vec2>& p, SDL_FRect& out) {
  if (p.size() != 4) return false;
  const bool across =
      near(p[0].y, p[1].y) && near(p[1].x, p[2].x) && near(p[2].y, p[3].y) && near(p[3].x, p[0].x);
  const bool down =
      near(p[0].x, p[1].x) && near(p[1].y, p[2].y) && near(p[2].x, p[3].x) && near(p[3].y, p[0].y);
  if (!across && !down) return false;
  const float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  const float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  out = {x0, y0, x1 - x0, y1 - y0};
  return out.w > 0 && out.h > 0;
}

bool samePrimitive(const engine::Primitive& a, const engine::Primitive& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == engine::Primitive::Kind::Polygon) {
    return a.polygon.color == b.polygon.color && a.polygon.points == b.polygon.points;
  }
  const engine::TextPrim &s = a.text, &t = b.text;
  return s.anchor == t.anchor && s.fontSize == t.fontSize && s.color == t.color && s.align == t.align &&
         s.rotation == t.rotation && s.text == t.text;
}

}  // namespace

SdlBatchRenderer::SdlBatchRenderer(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {}

bool SdlBatchRenderer::sameAsLast(const engine::PrimitiveBatch& batch) const {
  const engine::Rect &a = batch.viewport, &b = last_.viewport;
  if (batch.screenWidth != last_.screenWidth || batch.screenHeight != last_.screenHeight ||
      !(batch.clearColor == last_.clearColor) || a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h ||
      batch.items.size() != last_.items.size()) {
    return false;
  }
  for (size_t i = 0; i < batch.items.size(); ++i) {
    if (!samePrimitive(batch.items[i], last_.items[i])) return false;
  }
  return true;
}

void SdlBatchRenderer::useBlend(SDL_BlendMode mode) {
  if (mode == blend_) return;
  flushPolygons();
  blend_ = mode;
}

void SdlBatchRenderer::draw(const engine::PrimitiveBatch& batch) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const engine::Rect& v = batch.viewport;
  const SDL_Rect clip{static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)),
                      static_cast<int>(std::ceil(v.x + v.w)) - static_cast<int>(std::floor(v.x)),
                      static_cast<int>(std::ceil(v.y + v.h)) - static_cast<int>(std::floor(v.y))};
  if (clip.w > 0 && clip.h > 0) {
    SDL_RenderSetClipRect(renderer_, &clip);
    const SDL_Color c = toSdl(batch.clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &clip);
  }
  for (const engine::Primitive& item : batch.items) {
    if (item.kind == engine::Primitive::Kind::Polygon) {
      addPolygon(item.polygon);
    } else {
      flushPolygons();
      drawText(item.text);
    }
  }
  flushPolygons();
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.endFrame();
  last_ = batch;
}

void SdlBatchRenderer::addPolygon(const engine::PolygonPrim& polygon) {
  const size_t n = polygon.points.size();
  if (n < 3 || polygon.color.a <= 0) return;
  const SDL_Color color = toSdl(polygon.color);
  // Opaque shapes skip blending, which the software renderer does slowly.
  const SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_FRect rect;
  if (asRect(polygon.points, rect)) {
    flushPolygons();
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  useBlend(mode);
  const int base = static_cast<int>(vertices_.size());
  for (const engine::Vec2& p : polygon.points) vertices_.push_back({{p.x, p.y}, color, {0, 0}});
  for (size_t i = 1; i + 1 < n; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<int>(i));
    indices_.push_back(base + static_cast<int>(i) + 1);
  }
}

void SdlBatchRenderer::flushPolygons() {
  if (!indices_.empty()) {
    SDL_SetRenderDrawBlendMode(renderer_, blend_);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

void SdlBatchRenderer::drawText(const engine::TextPrim& text) {
  if (text.color.a <= 0) return;
  const int size = std::clamp(static_cast<int>(std::lround(text.fontSize)), 1, 400);
  const TextTexture tex = texts_.get(text.text, size, text.align);
  if (!tex.texture) return;
  const SDL_Color c = toSdl(text.color);
  SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex.texture, c.a);
  const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  float x = text.anchor.x - w / 2;
  if (text.align == engine::TextAlign::Left) x = text.anchor.x;
  if (text.align == engine::TextAlign::Right) x = text.anchor.x - w;
  const SDL_FRect dst{x, text.anchor.y - h / 2, w, h};
  if (text.rotation == 0) {
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  } else {
    const SDL_FPoint pivot{text.anchor.x - dst.x, text.anchor.y - dst.y};
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, -text.rotation, &pivot, SDL_FLIP_NONE);
  }
}

}  // namespace desktop
