// One frame of the foot operating screen mid-operation: the whole game from "GamePlayFoot",
// driven through the oxygen mask on the patient's face, the five cuts and the marker, with the
// iodine bottle held over the label panel (a drag step every frame), the oxygen and blink loops,
// the pulsing hint hand and the countdown. Measured: the frame's update and its draw list together.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/held_frame_bench.h"
#include "engine/core/settings_store.h"
#include "game/game_app.h"

namespace {

constexpr const char* kScreen = "Canvas/NoseSurgery";

game::GameOptions footOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "GamePlayFoot";
  return o;
}

std::string toTheIodine() {
  const std::string s = kScreen;
  std::string p = "frames 1\ndrag " + s + "/1_OxygenMask to " + s + "/Face/noseHit\n";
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

void BM_FootSurgeryFrame(benchmark::State& state) {
  bench::measureHeldFrames(state, footOptions(), toTheIodine(), "GamePlayFoot");
}
// 3000 frames (50 s of game time) stay inside the surgery's countdown.
BENCHMARK(BM_FootSurgeryFrame)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
