#include "apps/desktop/sdl_text_cache.h"

#include <algorithm>
#include <vector>

namespace desktop {
namespace {

// The game's font as the build made it (tools/subset_font.py); its source if that is missing.
constexpr const char* kFontFiles[] = {
    POCKET_FONT_FILE,
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  for (const char* path : kFontFiles) {
    if (TTF_Font* probe = TTF_OpenFont(path, 16)) {
      fontPath_ = path;
      fonts_.emplace_front(16, probe);
      break;
    }
  }
}

SdlTextCache::~SdlTextCache() {
  for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.tex.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlTextCache::font(int pixelSize) {
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->first == pixelSize) {
      fonts_.splice(fonts_.begin(), fonts_, it);
      return it->second;
    }
  }
  TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);  // 72 dpi: pixels per em
  if (!opened) return nullptr;
  TTF_SetFontHinting(opened, TTF_HINTING_NONE);  // unhinted advances, as the engine measures them
  TTF_SetFontKerning(opened, 0);
  fonts_.emplace_front(pixelSize, opened);
  if (fonts_.size() > kMaxFonts) {
    TTF_CloseFont(fonts_.back().second);
    fonts_.pop_back();
  }
  return opened;
}

TextTexture SdlTextCache::get(const std::string& text, int pixelSize) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return {};
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize);
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex;
  }
  TTF_Font* f = font(pixelSize);
  if (!f) return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
  if (!surface) return {};
  TextTexture tex;
  tex.ascent = TTF_FontAscent(f);
  tex.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  tex.width = surface->w;
  tex.height = surface->h;
  SDL_FreeSurface(surface);
  if (!tex.texture) return {};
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
