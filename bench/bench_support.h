#pragma once
// Shared set-up for the benchmarks.
#include <ctime>

#include "engine/core/engine.h"

namespace bench_support {

// This thread's CPU time, the clock Google Benchmark times with by default. Counters are plain
// numbers in their own unit (named in the counter), never rates, so the JSON holds that unit too.
inline double threadCpuNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// Loads an empty scene so objects can be made in code.
inline void loadEmptyScene(engine::Engine& e) {
  e.log().setEcho(false);
  e.buildList().add(0, "Bench");
  e.setSceneLoader([](const engine::BuildEntry&) {
    engine::ScenePlan plan;
    plan.build = [](engine::Engine&) {};
    return plan;
  });
  e.loadSceneNow("Bench");
}

}  // namespace bench_support
