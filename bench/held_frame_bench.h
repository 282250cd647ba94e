#pragma once
// One frame of a real screen mid-play: a script brings the game to the moment (a finger held on
// a tool), then every iteration steps one frame and builds its draw list.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "game/game_app.h"

namespace bench {

inline void measureHeldFrames(benchmark::State& state, game::GameOptions options, const std::string& script,
                              const char* sceneName) {
  game::GameApp app{std::move(options)};
  if (!app.boot()) throw std::runtime_error(std::string("the scene ") + sceneName + " did not load");
  sim::Driver driver{app, {}};
  if (!driver.run(sim::parseScript(script))) throw std::runtime_error(driver.failure());
  const engine::FrameInput held;  // the finger rests: a drag step each frame
  size_t commands = 0;
  for (auto _ : state) {
    app.step(held, 1.0 / 60);
    commands += app.drawList(720, 1280).items.size();
  }
  benchmark::DoNotOptimize(commands);
  state.counters["draw_items"] = benchmark::Counter(double(app.drawList(720, 1280).items.size()));
  state.counters["objects"] =
      benchmark::Counter(double(app.engine().findObjectsOfType<engine::Behaviour>(true).size()));
}

}  // namespace bench
