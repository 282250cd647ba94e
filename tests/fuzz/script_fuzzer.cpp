// Feeds arbitrary bytes to the headless driver as a script: the parser splits them into lines
// and words, and the driver runs every line against a freshly started game (settings in
// memory), going on past lines that fail, within a budget of frames per input. Screenshot lines
// are skipped (they would write files the input names); calls are not followed (parseScript).
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "game/game_app.h"

namespace {

// Two seconds of game time: each input is cheap (the start-up dominates), and every command is
// still reached (a wait or an until that outlasts it ends the input).
constexpr long kFrameBudget = 120;
struct OverBudget {};

void require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const sim::Script script = sim::parseScript(input);
  int previous = 0;
  for (const auto& line : script.lines) {
    require(line.number > previous && !line.words.empty());
    previous = line.number;
  }

  game::GameOptions options;
  options.settings = std::make_unique<engine::MemorySettingsBackend>();
  options.logToStderr = false;
  game::GameApp app(std::move(options));
  app.engine().log().setCaptureLimit(512);
  if (!app.boot()) return 0;
  long frames = 0;
  sim::DriverOptions d;
  d.writeScreenshots = false;  // the e2e scripts in the corpus take pictures: none land anywhere
  d.onFrame = [&frames](const engine::FrameInput&, double) {
    if (++frames > kFrameBudget) throw OverBudget{};
  };
  sim::Driver driver(app, d);
  try {
    for (const auto& line : script.lines) {
      // A picture would be written wherever the input names: not a thing to fuzz.
      if (line.words[0] == "screenshot") continue;
      (void)driver.runLine(line);
    }
  } catch (const OverBudget&) {
  }
  app.shutdown();
  return 0;
}
