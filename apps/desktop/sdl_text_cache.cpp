#include "apps/desktop/sdl_text_cache.h"

#include <algorithm>

namespace desktop {
namespace {

// The game's font as the build made it (tools/subset_font.py); its source if that is missing.
constexpr const char* kFontFiles[] = {
    POCKET_FONT_FILE,
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::string& fontFile) : renderer_(renderer) {
  std::string error;
  if (!fontFile.empty() && font_.loadFile(fontFile, error)) {
    fontPath_ = fontFile;
    return;
  }
  for (const char* path : kFontFiles) {
    if (font_.loadFile(path, error)) {
      fontPath_ = path;
      break;
    }
  }
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.tex.texture);
}

TextTexture SdlTextCache::get(const std::string& text, int pixelSize) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return {};
  // The separator keeps text and size apart: without it, "1" at size 12 and "11" at size 2 would
  // share the key "112".
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex;
  }
  const LineCoverage line = renderLine(font_, text, pixelSize);
  if (line.alpha.empty()) return {};
  TextTexture tex;
  tex.width = line.width;
  tex.height = line.height;
  tex.ascent = line.ascent;
  tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, line.width,
                                  line.height);
  if (!tex.texture) return {};
  std::vector<uint32_t> pixels(line.alpha.size());
  std::transform(line.alpha.begin(), line.alpha.end(), pixels.begin(),
                 [](uint8_t a) { return (uint32_t{a} << 24) | 0x00FFFFFFu; });
  SDL_UpdateTexture(tex.texture, nullptr, pixels.data(), line.width * 4);
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  if (textures_.size() >= kMaxTextures) {
    auto oldest = std::min_element(textures_.begin(), textures_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    });
    SDL_DestroyTexture(oldest->second.tex.texture);
    textures_.erase(oldest);
  }
  textures_.emplace(std::move(key), Entry{tex, frame_});
  return tex;
}

void SdlTextCache::endFrame() {
  ++frame_;
  // Sweeping on every 60th frame only, an entry goes 601 to 660 frames after its last use.
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace desktop
