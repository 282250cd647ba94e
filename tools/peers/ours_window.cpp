// The window micro-programs on our engine, as our desktop front end draws (the same screen
// tools/peers/godot_window and tools/peers/love_window draw: 100 boxes, 100 circles and 20 lines
// of text in a 390 x 844 window, SDL's software renderer as the game uses without a GPU):
//   ours_window startup        opens the window, draws the screen once, prints "ready" once it is
//                              shown, then exits
//   ours_window idle SECONDS   keeps the screen shown at 60 frames a second (nothing changes)
// Built by tools/peers.sh against build/libengine.a, build/libdesktop_core.a and SDL2.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "apps/desktop/sdl_batch_renderer.h"
#include "engine/draw/draw_list.h"
#include "engine/draw/font.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_painter.h"

namespace {

constexpr int kWidth = 390, kHeight = 844;

constexpr const char* kSprites = R"({"sprites": {
  "box": {"size": [64, 64], "shapes": [{"rect": [0, 0, 1, 1], "c": "#fff"}]},
  "circle": {"size": [64, 64], "shapes": [{"ellipse": [0.5, 0.5, 0.5], "c": "#fff"}]}
}})";

engine::DrawList screen(const engine::Font& font) {
  engine::DrawList list;
  list.screenWidth = kWidth;
  list.screenHeight = kHeight;
  list.viewport = {0, 0, float(kWidth), float(kHeight)};
  list.clearColor = {0.55f, 0.8f, 0.92f, 1};
  list.font = &font;
  for (int i = 0; i < 200; ++i) {
    engine::DrawItem item;
    item.sprite = i % 2 ? "circle" : "box";
    item.center = {float(20 + (i * 37) % 350), float(20 + (i * 53) % 800)};
    item.size = {float(24 + i % 5 * 8), float(24 + i % 7 * 6)};
    item.color = {float(i % 3) / 2, float(i % 5) / 4, float(i % 7) / 6, 1};
    list.items.push_back(item);
  }
  for (int i = 0; i < 20; ++i) {
    engine::DrawItem text;
    text.kind = engine::DrawItem::Kind::Text;
    text.text = "Start-up screen, line " + std::to_string(i + 1);
    text.fontSize = 24;
    text.center = {kWidth / 2.0f, 30 + i * 40.0f};
    text.size = {360, 32};
    text.color = {0.1f, 0.1f, 0.2f, 1};
    list.items.push_back(text);
  }
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode != "startup" && !(mode == "idle" && argc == 3)) {
    std::fprintf(stderr, "usage: ours_window startup | idle SECONDS\n");
    return 2;
  }
  // As the desktop front end starts: the software renderer, no compose table.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "ours_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("peers", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "ours_window: %s\n", SDL_GetError());
    return 1;
  }
  int code = 0;
  {
    desktop::SdlBatchRenderer painter(renderer, true, POCKET_FONT_FILE);
    engine::Font font;
    std::string error;
    engine::SpriteCatalogue sprites;
    std::vector<std::string> errors;
    if (!font.loadFile(POCKET_FONT_FILE, error) || !sprites.fromJson(kSprites, errors)) {
      std::fprintf(stderr, "ours_window: the font or the sprites did not load\n");
      code = 1;
    } else {
      const engine::DrawList list = screen(font);
      engine::PrimitiveBatch batch;
      const int frames = mode == "idle" ? int(std::atof(argv[2]) * 60) : 1;
      auto deadline = std::chrono::steady_clock::now();
      bool quit = false;
      for (int i = 0; i < frames && !quit; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;  // SIGTERM too
        buildPrimitives(list, sprites, batch);
        if (painter.draw(batch, i == 0)) painter.present();
        if (i == 0) {
          std::puts("ready");
          std::fflush(stdout);
        }
        deadline += std::chrono::microseconds(16667);
        if (i + 1 < frames) std::this_thread::sleep_until(deadline);
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}
