// pocket-clinic: the desktop front end.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/desktop/options.h"
#include "apps/desktop/sdl_app.h"
#include "game/game_app.h"
#include "game/identity.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const desktop::ParsedOptions parsed = desktop::parseOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "pocket-clinic: %s\n", parsed.error.c_str());
    return desktop::kExitError;
  }
  if (parsed.options->help) {
    std::fputs(desktop::usageText().c_str(), stdout);
    return desktop::kExitOk;
  }
  if (parsed.options->version) {
    std::printf("pocket-clinic %s\n", game::kVersion);
    return desktop::kExitOk;
  }
  const desktop::DataFiles files = desktop::findDataFiles(desktop::executablePath());
  // Before anything opens: a wrong name must not leave a black window.
  const std::string problem = game::firstSceneProblem(files.assetsDir, parsed.options->scene);
  if (!problem.empty()) {
    std::fprintf(stderr, "pocket-clinic: %s\n", problem.c_str());
    return desktop::kExitError;
  }
  return desktop::runDesktop(*parsed.options, files);
}
