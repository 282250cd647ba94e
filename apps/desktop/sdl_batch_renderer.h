#pragma once
// Draws a frame's primitives with an SDL renderer: polygons as triangle fans, texts from the text cache.
#include <SDL.h>

#include <vector>

#include "apps/desktop/sdl_text_cache.h"
#include "engine/draw_list.h"

namespace desktop {

class SdlBatchRenderer {
 public:
  explicit SdlBatchRenderer(SDL_Renderer* renderer);
  SdlBatchRenderer(const SdlBatchRenderer&) = delete;
  SdlBatchRenderer& operator=(const SdlBatchRenderer&) = delete;

  // Clears the window (black bars), fills the viewport with the batch's clear colour and draws its items.
  void draw(const engine::PrimitiveBatch& batch);
  // True when batch draws exactly what the last draw() drew.
  [[nodiscard]] bool sameAsLast(const engine::PrimitiveBatch& batch) const;
  [[nodiscard]] const SdlTextCache& texts() const { return texts_; }

 private:
  void addPolygon(const engine::PolygonPrim& polygon);
  void flushPolygons();
  void useBlend(SDL_BlendMode mode);
  void drawText(const engine::TextPrim& text);

  SDL_Renderer* renderer_;
  SdlTextCache texts_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;  // of the polygons gathered so far
  engine::PrimitiveBatch last_;
};

}  // namespace desktop
