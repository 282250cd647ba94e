#include "apps/desktop/sdl_batch_renderer.h"

#include <algorithm>
#include <cmath>

#include "apps/desktop/pixel_rows.h"

namespace desktop {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5, which becomes 128.
Uint8 channel(float v) {
  return static_cast<Uint8>(std::lround(engine::clamp01(v) * 255.0f));
}

SDL_Color toSdl(engine::Color c) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Polygons smaller than this (pixels, either way) hide too little to be worth finding.
constexpr int kCoverMin = 4 * CoverGrid::kTile;

// The tolerance is absolute, a thousandth of a pixel, so tiny rounding in the corners does not
// stop a shape from counting as a rectangle.
bool near(float a, float b) {
  return std::fabs(a - b) < 1e-3f;
}

// An axis-aligned rectangle given as four corners in either winding.
bool asRect(const std::vector<engine::Vec2>& p, SDL_FRect& out) {
  if (p.size() != 4) return false;
  // The first edge may run across or down: (0,0) (10,0) (10,5) (0,5) passes here, (0,0) (0,5)
  // (10,5) (10,0) passes the next test.
  const bool across =
      near(p[0].y, p[1].y) && near(p[1].x, p[2].x) && near(p[2].y, p[3].y) && near(p[3].x, p[0].x);
  const bool down =
      near(p[0].x, p[1].x) && near(p[1].y, p[2].y) && near(p[2].x, p[3].x) && near(p[3].y, p[0].y);
  if (!across && !down) return false;
  // Points 0 and 2 are opposite corners in both cases, so they alone give the extent.
  const float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
  const float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
  out = {x0, y0, x1 - x0, y1 - y0};
  return out.w > 0 && out.h > 0;
}

}  // namespace

SdlBatchRenderer::SdlBatchRenderer(SDL_Renderer* renderer, bool software, const std::string& fontFile)
    : renderer_(renderer), software_(software), texts_(renderer, fontFile) {}

// The pixels an item may touch, or an empty rectangle if it has nothing to show. It must not come
// out too small: a partial repaint skips items whose bounds miss the area, and old bounds decide
// what gets erased.
PixelRect SdlBatchRenderer::bounds(const engine::Primitive& item) {
  float x0, y0, x1, y1;
  if (item.kind == engine::Primitive::Kind::Polygon) {
    const std::vector<engine::Vec2>& p = item.polygon.points;
    if (p.empty()) return {};
    x0 = x1 = p[0].x;
    y0 = y1 = p[0].y;
    for (const engine::Vec2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
  } else {
    const engine::TextPrim& t = item.text;
    // Must be the same rounding and limits as in drawText, or the measured texture would not be
    // the one drawn.
    const int size = std::clamp(static_cast<int>(std::lround(t.fontSize)), 1, 400);
    const TextTexture tex = texts_.get(t.text, size);
    if (!tex.texture) return {};
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    if (t.rotation == 0) {  // where drawText puts it
      x0 = t.align == engine::TextAlign::Left    ? t.anchor.x
           : t.align == engine::TextAlign::Right ? t.anchor.x - w
                                                 : t.anchor.x - w / 2;
      x1 = x0 + w;
      y0 = t.anchor.y - static_cast<float>(tex.ascent);
      y1 = y0 + h;
    } else {
      // Wide enough for any alignment and rotation about the anchor.
      const float reach = std::hypot(w, h);
      x0 = t.anchor.x - reach;
      x1 = t.anchor.x + reach;
      y0 = t.anchor.y - reach;
      y1 = t.anchor.y + reach;
    }
  }
  // Converting an infinite or NaN value to int is undefined, so such extents count as empty.
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  // Keeps the int sums below from overflowing for items placed very far away.
  x0 = std::clamp(x0, -1e6f, 1e6f);
  x1 = std::clamp(x1, -1e6f, 1e6f);
  y0 = std::clamp(y0, -1e6f, 1e6f);
  y1 = std::clamp(y1, -1e6f, 1e6f);
  // Rounds outward and adds a pixel on each side: 2.3 to 5.6 becomes 1 to 7, a width of 6.
  const int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
  return {ix, iy, static_cast<int>(std::ceil(x1)) + 1 - ix, static_cast<int>(std::ceil(y1)) + 1 - iy};
}

// One geometry call has one blend mode, so triangles waiting under the old mode are drawn before
// it changes.
void SdlBatchRenderer::useBlend(SDL_BlendMode mode) {
  if (mode == blend_) return;
  flushPolygons();
  blend_ = mode;
}

// Returns false if the last frame cannot serve as a base, leaving changed as it was. Otherwise
// changed grows to cover what differs. Either way next_ ends up with bounds for every item of the
// new batch.
bool SdlBatchRenderer::compare(const engine::PrimitiveBatch& batch, PixelRect& changed) {
  const std::vector<engine::Primitive>&a = last_, &b = batch.items;
  next_.resize(b.size());
  changedAt_.clear();
  const Screen& s = lastScreen_;
  const engine::Rect& v = batch.viewport;
  // A new screen size, clear colour or viewport can alter pixels that no primitive accounts for,
  // so it calls for a whole repaint.
  const bool comparable = hasLast_ && s.width == batch.screenWidth && s.height == batch.screenHeight &&
                          s.clear == batch.clearColor && s.viewport.x == v.x && s.viewport.y == v.y &&
                          s.viewport.w == v.w && s.viewport.h == v.h;
  if (!comparable) {
    for (size_t i = 0; i < b.size(); ++i) next_[i] = bounds(b[i]);
    return false;
  }
  // The next build of the batch drawn last, made in place: only its repainted primitives can differ.
  const engine::PrimitiveChanges& changes = batch.changes;
  // The build number must be exactly one later: after a skipped build, the ranges would leave out
  // what that build repainted.
  if (&batch == lastBatch_ && changes.build == lastBuild_ + 1 && changes.inPlace && a.size() == b.size()) {
    next_ = lastBounds_;
    for (const engine::PrimitiveChanges::Range& r : changes.repainted) {
      for (size_t i = r.first; i < r.first + r.count && i < b.size(); ++i) {
        if (samePrimitive(a[i], b[i])) continue;
        next_[i] = bounds(b[i]);
        // Old and new places both count, so the old image is painted over: a move from x 10-20 to
        // x 50-60 marks 10-60.
        changed = unite(changed, unite(lastBounds_[i], next_[i]));
        changedAt_.push_back(i);
      }
    }
    return true;
  }
  // An unchanged primitive keeps the bounds it had.
  if (a.size() == b.size()) {
    for (size_t i = 0; i < b.size(); ++i) {
      if (samePrimitive(a[i], b[i])) {
        next_[i] = lastBounds_[i];
      } else {
        next_[i] = bounds(b[i]);
        changed = unite(changed, unite(lastBounds_[i], next_[i]));
        changedAt_.push_back(i);
      }
    }
    return true;
  }
  // Items came or went: everything between the common start and the common end changed.
  size_t head = 0;
  while (head < a.size() && head < b.size() && samePrimitive(a[head], b[head])) {
    next_[head] = lastBounds_[head];
    ++head;
  }
  size_t tail = 0;
  // Leaving out the head stops an item from being matched twice. For old [A, A] and new [A], head
  // is 1 and tail stays 0, so the removed A is still marked.
  while (tail < a.size() - head && tail < b.size() - head &&
         samePrimitive(a[a.size() - 1 - tail], b[b.size() - 1 - tail])) {
    next_[b.size() - 1 - tail] = lastBounds_[a.size() - 1 - tail];
    ++tail;
  }
  // For old [A, B, C] and new [A, X, Y, C], this marks where B was and the next loop marks X and
  // Y.
  for (size_t i = head; i < a.size() - tail; ++i) changed = unite(changed, lastBounds_[i]);
  for (size_t i = head; i < b.size() - tail; ++i) {
    next_[i] = bounds(b[i]);
    changed = unite(changed, next_[i]);
  }
  return true;
}

// Makes this batch the base for the next compare. The batch address is stored for comparison; the
// items themselves are copied.
void SdlBatchRenderer::keep(const engine::PrimitiveBatch& batch, bool compared) {
  lastScreen_ = {batch.screenWidth, batch.screenHeight, batch.clearColor, batch.viewport};
  lastBatch_ = &batch;
  lastBuild_ = batch.changes.build;
  // changedAt_ lists every difference only when the sizes match; compare does not fill it when
  // items came or went, so then all are copied.
  if (compared && last_.size() == batch.items.size()) {
    for (size_t i : changedAt_) last_[i] = batch.items[i];
  } else {
    last_ = batch.items;  // assigned into the storage it has
  }
  // drawItems reads next_, so this must come after painting.
  std::swap(lastBounds_, next_);
  hasLast_ = true;
}

bool SdlBatchRenderer::draw(const engine::PrimitiveBatch& batch, bool full) {
  const PixelRect viewport = viewportPixels(batch.viewport);
  PixelRect changed;
  const bool comparable = compare(batch, changed);
  if (comparable) {
    changed = intersect(changed, viewport);
    if (!full && changed.w <= 0) {
      keep(batch, comparable);  // what changed off screen, if anything, is seen all the same
      return false;
    }
  }
  const bool partial =
      software_ && comparable && !full &&
      static_cast<long>(changed.w) * changed.h < static_cast<long>(viewport.w) * viewport.h / 2;
  shown_ = partial ? changed : PixelRect{};
  if (partial) {
    drawItems(batch, changed);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawItems(batch, viewport);
  }
  keep(batch, comparable);  // to tell what the next frame changes
  texts_.endFrame();
  return true;
}

void SdlBatchRenderer::present() {
  SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
  if (!window || shown_.w <= 0) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // The window's own pixels: only the part drawn is handed to the display.
  SDL_RenderFlush(renderer_);
  const SDL_Rect rect{shown_.x, shown_.y, shown_.w, shown_.h};
  if (SDL_UpdateWindowSurfaceRects(window, &rect, 1) != 0) SDL_RenderPresent(renderer_);
}

void SdlBatchRenderer::drawItems(const engine::PrimitiveBatch& batch, const PixelRect& area) {
  clip_ = area;
  if (area.w <= 0 || area.h <= 0) return;
  const SDL_Rect clip{area.x, area.y, area.w, area.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  const std::vector<engine::Primitive>& items = batch.items;
  // Filling pixel rows, an opaque polygon over the whole area hides everything drawn before it.
  size_t first = 0;
  bool hidden = false;
  if (software_) {
    for (size_t i = items.size(); i-- > 0;) {
      const PixelRect& b = next_[i];
      if (b.x > area.x || b.y > area.y || b.x + b.w < area.x + area.w || b.y + b.h < area.y + area.h ||
          items[i].kind != engine::Primitive::Kind::Polygon) {
        continue;
      }
      if (toSdl(items[i].polygon.color).a == 255 && coversRect(items[i].polygon.points, area)) {
        first = i;
        hidden = true;
        break;
      }
    }
  }
  if (software_) {
    // Which tiles later opaque polygons fill: nothing under them is drawn. Over a small part of the
    // screen finding them costs more than drawing what they hide.
    cover_.reset(area);
    const PixelRect whole = viewportPixels(batch.viewport);
    const bool large = static_cast<long>(area.w) * area.h >= static_cast<long>(whole.w) * whole.h / 4;
    for (size_t i = first; large && i < items.size(); ++i) {
      const engine::Primitive& item = items[i];
      const PixelRect& b = next_[i];
      if (item.kind == engine::Primitive::Kind::Polygon && item.polygon.points.size() >= 3 &&
          b.w >= kCoverMin && b.h >= kCoverMin && toSdl(item.polygon.color).a == 255 && overlaps(b, area)) {
        cover_.cover(item.polygon.points, next_[i], static_cast<int>(i));
      }
    }
  }
  if (!hidden) {
    SDL_Color c = toSdl(batch.clearColor);
    c.a = 255;
    if (software_) {
      spans_.clear();
      cover_.visible(area, static_cast<int>(first) - 1, spans_);
      fillRects(spans_, c);
    } else {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &clip);
    }
  }
  const bool everything = area == viewportPixels(batch.viewport);
  for (size_t i = first; i < items.size(); ++i) {
    const engine::Primitive& item = items[i];
    if (!everything && !overlaps(next_[i], area)) continue;
    if (item.kind == engine::Primitive::Kind::Polygon) {
      if (software_ && cover_.hidden(next_[i], static_cast<int>(i))) continue;
      drawing_ = static_cast<int>(i);
      addPolygon(item.polygon);
    } else {
      flushPolygons();
      drawText(item.text);
    }
  }
  flushPolygons();
  endDirect();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Opens the window surface for direct writing and leaves it open across polygons. surface_ is set
// last, so a non-null value means that the layout was accepted and any needed lock is held.
bool SdlBatchRenderer::beginDirect() {
  if (surface_) return true;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window) return false;
  SDL_RenderFlush(renderer_);  // what the renderer queued lands first
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // Accepts four-byte pixels with green in the second byte and red and blue in bytes 0 and 2,
  // either way round. The masks in fillRects depend on this.
  if (!surface || surface->format->BytesPerPixel != 4 || surface->format->Gshift != 8 ||
      surface->format->Rshift + surface->format->Bshift != 16 || surface->format->Rshift % 16 != 0) {
    return false;
  }
  if (SDL_MUSTLOCK(surface)) {
    if (SDL_LockSurface(surface) != 0) return false;
    locked_ = true;
  }
  surface_ = surface;
  return true;
}

void SdlBatchRenderer::endDirect() {
  if (surface_ && locked_) SDL_UnlockSurface(surface_);
  surface_ = nullptr;
  locked_ = false;
}

void SdlBatchRenderer::fillRects(const std::vector<PixelRect>& rects, SDL_Color color) {
  if (rects.empty()) return;
  if (!beginDirect()) {
    // A pixel layout not handled here: let SDL do it.
    rects_.clear();
    for (const PixelRect& r : rects) rects_.push_back({r.x, r.y, r.w, r.h});
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    return;
  }
  const PixelRect bounds = intersect(clip_, {0, 0, surface_->w, surface_->h});
  RowColor row;
  row.value = SDL_MapRGB(surface_->format, color.r, color.g, color.b);
  row.keep = ~(surface_->format->Rmask | surface_->format->Gmask | surface_->format->Bmask);
  row.alpha = color.a;
  for (const PixelRect& wanted : rects) {
    const PixelRect r = intersect(wanted, bounds);
    for (int y = r.y; y < r.y + r.h; ++y) {
      uint32_t* pixels =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch) + r.x;
      if (row.alpha == 255) {
        copyRow(pixels, r.w, row);
      } else {
        blendRow(pixels, r.w, row);
      }
    }
  }
}

void SdlBatchRenderer::addPolygon(const engine::PolygonPrim& polygon) {
  const size_t n = polygon.points.size();
  if (n < 3 || polygon.color.a <= 0) return;
  const SDL_Color color = toSdl(polygon.color);
  // Opaque shapes skip blending, which the software renderer does slowly.
  const SDL_BlendMode mode = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (software_) {
    spans_.clear();
    filler_.fill(polygon.points, clip_, spans_);
    visible_.clear();
    for (const PixelRect& r : spans_) cover_.visible(r, drawing_, visible_);
    fillRects(visible_, color);
    return;
  }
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
  endDirect();
  const int size = std::clamp(static_cast<int>(std::lround(text.fontSize)), 1, 400);
  const TextTexture tex = texts_.get(text.text, size);
  if (!tex.texture) return;
  const SDL_Color c = toSdl(text.color);
  SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex.texture, c.a);
  const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
  float x = text.anchor.x - w / 2;
  if (text.align == engine::TextAlign::Left) x = text.anchor.x;
  if (text.align == engine::TextAlign::Right) x = text.anchor.x - w;
  const SDL_FRect dst{x, text.anchor.y - static_cast<float>(tex.ascent), w,
                      h};  // the anchor is on the baseline
  if (text.rotation == 0) {
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  } else {
    const SDL_FPoint pivot{text.anchor.x - dst.x, text.anchor.y - dst.y};
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, -text.rotation, &pivot, SDL_FLIP_NONE);
  }
}

}  // namespace desktop
