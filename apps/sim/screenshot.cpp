#include "apps/sim/screenshot.h"

#include <filesystem>
#include <system_error>

#include "engine/draw/png_writer.h"
#include "engine/draw/raster.h"
#include "game/game_app.h"

namespace sim {

bool writeScreenshot(game::GameApp& app, const std::string& path, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  const auto& batch = app.primitives(app.screenWidth(), app.screenHeight());
  engine::Raster raster(app.screenWidth(), app.screenHeight());
  raster.draw(batch);
  if (engine::writePng(path, raster.width(), raster.height(), raster.pixels())) return true;
  error = "could not write " + path + (ec ? " (" + ec.message() + ")" : "");
  return false;
}

}  // namespace sim
