// One frame of the hand operating screen mid-operation: the whole game from "GamePlayHand",
// driven through the oxygen mask, the five cuts on the fingers and the marker, with the iodine
// bottle held over the label panel (a drag step every frame), the oxygen and blink loops, the
// pulsing hint hand and the countdown; the hand wrap waits hidden in the tree. Measured: the
// frame's update and its draw list together.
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

constexpr const char* kScreen = "Canvas/NoseSurgery";

game::GameOptions handOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "GamePlayHand";
  return o;
}

std::string toTheIodine() {
  const std::string s = kScreen;
  std::string p = "frames 1\ndrag " + s + "/1_OxygenMask to " + s + "/noseHit\n";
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
  return p;
}

void BM_HandSurgeryFrame(benchmark::State& state) {
  bench::measureHeldFrames(state, handOptions(), toTheIodine(), "GamePlayHand");
}
// 3000 frames (50 s of game time) stay inside the surgery's countdown.
BENCHMARK(BM_HandSurgeryFrame)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
