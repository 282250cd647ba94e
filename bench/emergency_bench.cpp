// One frame of the ward's emergency stage mid-treatment, the busiest screen so far: the whole
// game, driven by the headless driver through the reception and the plucker, with the cleaner held
// on a stain (a drag step and a contact every frame, pulsing buttons and guide hands, the
// countdown). Measured: the frame's update and its draw list together.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "bench/held_frame_bench.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/game_app.h"

namespace {

constexpr const char* kWard = "GamePlayReceptionAndEmergency";
constexpr const char* kPair = "Canvas/emergency/Patients/character1And2Objects";

game::GameOptions wardOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = kWard;
  return o;
}

// Patient 0 (SAM, 34, doctor WEST): the form by keys, the five thorns, then the cleaner held on
// its first stain.
std::string toTheCleaner() {
  std::string s = "frames 1\nuntil hidden Canvas/reception/Splash0 within 4\n";
  for (char c : std::string("SAM"))
    s += std::string("tap Canvas/reception/FeeDesk/Keys/Alphabets/") + c + "\n";
  s += "until shown Canvas/reception/FeeDesk/Keys/Numbers within 1\n";
  for (char c : std::string("34")) s += std::string("tap Canvas/reception/FeeDesk/Keys/Numbers/") + c + "\n";
  s += "until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1\n";
  for (char c : std::string("WEST"))
    s += std::string("tap Canvas/reception/FeeDesk/Keys/Alphabets/") + c + "\n";
  s += "until shown Canvas/emergency within 8\nframes 1\ntap Canvas/emergency/ToolBar/Button0\nwait 0.5\n";
  for (int k = 0; k < 5; ++k) {
    s += "drag Canvas/emergency/Tools/Holder0/Plucker to " + std::string(kPair) + "/Thorns/Thorn" +
         std::to_string(k) +
         "\nwait 0.4\ndrag Canvas/emergency/Tools/Holder0/Plucker to Canvas/emergency/Tray\nwait 0.4\n";
  }
  s += "tap Canvas/emergency/ToolBar/Button1\nwait 0.5\n";
  s += "drag Canvas/emergency/Tools/Holder1/Cleaner to " + std::string(kPair) + "/Stains/Stain0 hold\n";
  s += "expect field " + std::string(kPair) + "/Stains/Stain0 BoxCollider2D enabled true\n";
  return s;
}

void BM_EmergencyFrame(benchmark::State& state) {
  bench::measureHeldFrames(state, wardOptions(), toTheCleaner(), kWard);
}
// 3000 frames (50 s of game time) stay inside the emergency's countdown.
BENCHMARK(BM_EmergencyFrame)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
