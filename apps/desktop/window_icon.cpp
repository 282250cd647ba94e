#include "apps/desktop/window_icon.h"

#include <cstdio>

#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace desktop {

void setWindowIcon(SDL_Window* window, const std::string& pngFile) {
  if (window == nullptr || pngFile.empty()) return;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load(pngFile.c_str(), &w, &h, &channels, 4);
  if (pixels == nullptr) {
    std::fprintf(stderr, "pocket-clinic: the window icon %s cannot be read\n", pngFile.c_str());
    return;
  }
  // RGBA bytes in memory order, whatever the machine's byte order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, 4 * w, SDL_PIXELFORMAT_RGBA32);
  if (surface != nullptr) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
  stbi_image_free(pixels);
}

}  // namespace desktop
