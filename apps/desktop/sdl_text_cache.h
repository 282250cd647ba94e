#pragma once
// Rendered text lines (one line each: the engine breaks them) in the game's font as white
// textures whose alpha is the glyphs' coverage, kept while they are in use (tinted at draw time).
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/desktop/text_line.h"
#include "engine/draw/font.h"

namespace desktop {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  int ascent = 0;  // pixels from the top to the baseline
};

class SdlTextCache {
 public:
  static constexpr size_t kMaxTextures = 384;
  static constexpr uint64_t kUnusedFrames = 600;  // dropped after this many frames unused

  // fontFile first (empty: none), then the build's font, then its source.
  SdlTextCache(SDL_Renderer* renderer, const std::string& fontFile);
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;
  ~SdlTextCache();

  // False when no font file could be opened (texts are then not drawn).
  [[nodiscard]] bool hasFont() const { return font_.loaded(); }
  [[nodiscard]] const std::string& fontPath() const { return fontPath_; }

  // The texture for text at a pixel size; null texture when it cannot be made.
  TextTexture get(const std::string& text, int pixelSize);
  // Call once a frame: forgets what was not used for a while.
  void endFrame();
  [[nodiscard]] size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    uint64_t lastUsed;
  };

  SDL_Renderer* renderer_;
  engine::Font font_;
  std::string fontPath_;
  std::unordered_map<std::string, Entry> textures_;
  uint64_t frame_ = 0;
};

}  // namespace desktop
