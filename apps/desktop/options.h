#pragma once
// Command line of the desktop front end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
  std::string dataDir;           // empty: the default data folder
  bool fresh = false;            // start with empty settings
  std::string recordFile;        // write every frame's input here
  std::string replayFile;        // feed input from here, frame by frame
  bool fastReplay = false;       // the replay unpaced, exiting when it ends (for measuring)
  std::string screenshotFile;    // write a PNG of the window, then exit
  double screenshotAfter = 0;    // game seconds before the screenshot
  bool screenshotAtEnd = false;  // a fast replay's screenshot with no --after: at its last frame
  std::string expectScene;       // with a screenshot: fail unless this scene is active then
  std::string scene;             // first scene (empty: the splash)
  uint64_t seed = 1;
  int width = 0, height = 0;  // window size (0: chosen from the display)
  bool software = false;      // force the software renderer
  bool accelerated = false;   // try the accelerated renderer even without a GPU device
  bool verbose = false;       // print start-up timings and every log line
  bool demo = false;          // the bot plays until the first touch, click or key
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

[[nodiscard]] ParsedOptions parseOptions(const std::vector<std::string>& args);
[[nodiscard]] std::string usageText();

}  // namespace desktop
