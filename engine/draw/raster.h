#pragma once
// A small software rasterizer for primitive batches: fan polygons with alpha blending, and text
// in the game's font (the batch's; texts are skipped without one). Used for headless screenshots
// and tests.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/draw_list.h"

namespace engine {

class Font;

class Raster {
 public:
  // A width x height RGBA8 picture, transparent black. Sizes below 0 count as 0.
  Raster(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  // RGBA8, rows top to bottom, not premultiplied.
  [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
  // {0, 0, 0, 0} outside the picture.
  [[nodiscard]] std::array<uint8_t, 4> pixel(int x, int y) const;

  void clear(Color color);
  // Clears to the batch's clear colour, then draws its items in order.
  void draw(const PrimitiveBatch& batch);
  void draw(const Primitive& primitive);
  // A triangle fan from points[0], blended over the picture. Pixels whose centres lie inside are
  // covered; edges shared by neighbouring triangles are covered once.
  void fillPolygon(const std::vector<Vec2>& points, Color color);
  void fillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void drawText(const TextPrim& text);
  // The font for draw(Primitive) and drawText; draw(batch) takes the batch's when it has one.
  void setFont(const Font* font) { font_ = font; }

 private:
  const Font* font_ = nullptr;
  void blend(int x, int y, const float src[4]);
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace engine
