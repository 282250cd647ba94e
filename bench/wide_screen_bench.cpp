// What a landscape window costs: the main menu and the emergency (the busiest screen) drawn to
// primitives every frame, on a phone and on a 1280 x 720 window, where every item is held to the
// frame's columns and the side art is laid beside them. Measured: a frame's step, its draw list and
// its primitives (the cache keeps what did not change, as in the front ends).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/settings_store.h"
#include "game/game_app.h"

namespace {

void measure(benchmark::State& state, const char* scene, const std::string& script) {
  const int w = int(state.range(0)), h = int(state.range(1));
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = scene;
  game::GameApp app{std::move(o)};
  app.setScreenSize(w, h);
  if (!app.boot()) throw std::runtime_error(std::string("the scene ") + scene + " did not load");
  sim::Driver driver{app, {}};
  if (!driver.run(sim::parseScript(script))) throw std::runtime_error(driver.failure());
  size_t primitives = 0;
  for (auto _ : state) {
    app.step({}, 1.0 / 60);
    primitives += app.primitives(w, h).items.size();
  }
  benchmark::DoNotOptimize(primitives);
  state.counters["primitives"] = benchmark::Counter(double(app.primitives(w, h).items.size()));
}

void BM_MainMenuFrame(benchmark::State& state) {
  measure(state, "MainMenu", "frames 1\nuntil shown PlayButton within 4\n");
}
BENCHMARK(BM_MainMenuFrame)
    ->Args({390, 844})
    ->Args({1280, 720})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_EmergencyStartFrame(benchmark::State& state) {
  std::string s = "frames 1\nuntil hidden Canvas/reception/Splash0 within 4\n";
  for (char c : std::string("SAM"))
    s += std::string("tap Canvas/reception/FeeDesk/Keys/Alphabets/") + c + "\n";
  s += "until shown Canvas/reception/FeeDesk/Keys/Numbers within 1\n";
  for (char c : std::string("34")) s += std::string("tap Canvas/reception/FeeDesk/Keys/Numbers/") + c + "\n";
  s += "until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1\n";
  for (char c : std::string("WEST"))
    s += std::string("tap Canvas/reception/FeeDesk/Keys/Alphabets/") + c + "\n";
  s += "until shown Canvas/emergency within 8\nframes 1\n";
  measure(state, "GamePlayReceptionAndEmergency", s);
}
BENCHMARK(BM_EmergencyStartFrame)
    ->Args({390, 844})
    ->Args({1280, 720})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
