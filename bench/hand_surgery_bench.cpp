// One frame of the hand operating screen mid-operation: the whole game from "GamePlayHand",
// driven through the oxygen mask, the five cuts on the fingers and the marker, with the iodine
// bottle held over the label panel (a drag step every frame), the oxygen and blink loops, the
// pulsing hint hand and the countdown; the hand wrap waits hidden in the tree. Measured: the
// frame's update and its draw list together.
#include <benchmark/benchmark.h>

#include "bench/held_frame_bench.h"

namespace {

void BM_HandSurgeryFrame(benchmark::State& state) {
  bench::measureIodineHeldFrames(state, "GamePlayHand", "noseHit");
}
// 3000 frames (50 s of game time) stay inside the surgery's countdown.
BENCHMARK(BM_HandSurgeryFrame)->Iterations(3000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
