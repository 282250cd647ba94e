#pragma once
// One frame of a real screen mid-play: a script brings the game to the moment (a finger held on
// a tool), then every iteration steps one frame and builds its draw list.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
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

// The operating screens (nose, hand, foot) mid-operation: the game from firstScene, driven
// through the oxygen mask (dragged onto maskTarget, a path under the screen), the five cuts and
// the marker, then the iodine bottle held over the label panel.
inline void measureIodineHeldFrames(benchmark::State& state, const char* firstScene,
                                    const std::string& maskTarget) {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = firstScene;

  const std::string s = "Canvas/NoseSurgery";  // every operating screen's object name
  std::string p = "frames 1\ndrag " + s + "/1_OxygenMask to " + s + "/" + maskTarget + "\n";
  p += "until shown " + s + "/CutHands/Hand1 within 3\n";
  for (int cut = 1; cut <= 5; ++cut) {
    for (int stroke = 0; stroke < 6; ++stroke) {
      p += "drag " + s + "/Cleaning/4_ScissorForRemovingCuts to " + s + "/Patient/Cuts/" +
           std::to_string(cut) + "\nwait 0.6\n";
    }
  }
  p += "until shown " + s + "/pointedHand within 3\nwait 0.7\n";
  p += "drag " + s + "/Tray/Slot1/2_Marker to " + s + "/noseHit\n";
  p += "until shown " + s + "/Tray/Slot1/3_Iodine within 9\nwait 0.7\n";
  p += "drag " + s + "/Tray/Slot1/3_Iodine to " + s + "/Steps hold\n";  // away from the patient
  measureHeldFrames(state, std::move(o), p, firstScene);
}

}  // namespace bench
