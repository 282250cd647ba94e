#pragma once
// Draws a frame's primitives with an SDL renderer: polygons as triangle fans (or pixel rows on the
// software renderer), texts from the text cache.
#include <SDL.h>

#include <vector>

#include "apps/desktop/cover_grid.h"
#include "apps/desktop/sdl_text_cache.h"
#include "apps/desktop/span_fill.h"
#include "engine/draw/draw_list.h"

namespace desktop {

class SdlBatchRenderer {
 public:
  // software: the renderer draws into the window's own pixels, which stay between frames; polygons
  // are then filled as pixel rows and only the part of the picture that changed is drawn again.
  SdlBatchRenderer(SDL_Renderer* renderer, bool software, const std::string& fontFile = {});
  SdlBatchRenderer(const SdlBatchRenderer&) = delete;
  SdlBatchRenderer& operator=(const SdlBatchRenderer&) = delete;

  // Draws the batch: black bars, the viewport in the clear colour, then the items. Returns false
  // when it looks exactly like the last batch (nothing drawn, nothing to present). full: draw the
  // whole picture even so (the window lost its pixels, or a renderer whose frames do not persist is
  // about to have them read). The batch's own account of what its last build changed is used when
  // it is the next build of the batch drawn last.
  bool draw(const engine::PrimitiveBatch& batch, bool full);
  // Shows what the last draw drew (on the software renderer only the part it drew again).
  void present();
  [[nodiscard]] const SdlTextCache& texts() const { return texts_; }

 private:
  // Finds what changed since the last drawn batch, filling next_ (each primitive's pixel bounds)
  // and changedAt_; false when the two cannot be compared (the screen changed, or none was drawn).
  bool compare(const engine::PrimitiveBatch& batch, PixelRect& changed);
  void keep(const engine::PrimitiveBatch& batch, bool compared);
  void drawItems(const engine::PrimitiveBatch& batch, const PixelRect& area);
  void addPolygon(const engine::PolygonPrim& polygon);
  void flushPolygons();
  void useBlend(SDL_BlendMode mode);
  void drawText(const engine::TextPrim& text);
  [[nodiscard]] PixelRect bounds(const engine::Primitive& item);
  // Software renderer: rectangles written straight into the window's pixels (SDL blends them slowly).
  void fillRects(const std::vector<PixelRect>& rects, SDL_Color color);
  bool beginDirect();
  void endDirect();

  SDL_Renderer* renderer_;
  bool software_;
  SdlTextCache texts_;
  PixelRect clip_;   // where this draw may change pixels
  PixelRect shown_;  // the part of the window the last draw changed; empty: all of it
  SpanFiller filler_;
  CoverGrid cover_;   // software: what later opaque polygons hide
  int drawing_ = -1;  // the index of the polygon being drawn
  std::vector<PixelRect> spans_, visible_;
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;  // of the polygons gathered so far
  // The last batch drawn, what it covered, and how the one being drawn differs from it.
  struct Screen {
    int width = 0, height = 0;
    engine::Color clear;
    engine::Rect viewport;
  };
  Screen lastScreen_;
  std::vector<engine::Primitive> last_;
  std::vector<PixelRect> lastBounds_, next_;
  std::vector<size_t> changedAt_;  // batch indexes of primitives that differ, when the counts match
  const engine::PrimitiveBatch* lastBatch_ = nullptr;  // and which build of it last_ holds
  uint64_t lastBuild_ = 0;
  bool hasLast_ = false;
  SDL_Surface* surface_ = nullptr;  // while writing pixels directly
  bool locked_ = false;
};

}  // namespace desktop
