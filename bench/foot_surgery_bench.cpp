// One frame of the foot operating screen mid-operation: the whole game from "GamePlayFoot",
// driven through the oxygen mask on the patient's face, the five cuts and the marker, with the
// iodine bottle held over the label panel (a drag step every frame), the oxygen and blink loops,
// the pulsing hint hand and the countdown. Measured: the frame's update and its draw list together.
#include <benchmark/benchmark.h>

#include "bench/held_frame_bench.h"

namespace {

void BM_FootSurgeryFrame(benchmark::State& state) {
  bench::measureIodineHeldFrames(state, "GamePlayFoot", "Face/noseHit");
}
// 3000 frames (50 s of game time) stay inside the surgery's countdown.
BENCHMARK(BM_FootSurgeryFrame)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
