#pragma once
// The window's icon, from the PNG the build draws from the game's sprites (share/.../icon.png).
#include <SDL.h>

#include <string>

namespace desktop {

// Sets window's icon from pngFile; an empty name or an unreadable file leaves the default (said once).
void setWindowIcon(SDL_Window* window, const std::string& pngFile);

}  // namespace desktop
