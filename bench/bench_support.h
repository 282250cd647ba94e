#pragma once
// Shared set-up for the benchmarks.
#include "engine/core/engine.h"

namespace bench_support {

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
