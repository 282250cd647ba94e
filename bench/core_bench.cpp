// Engine core costs: the every-frame walk, an empty frame, delayed calls.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/systems.h"

// The floor the walk is held to: a plain loop of virtual calls over as many objects, each made
// on its own as a plain C++ program would, timed the same way. Outside the unnamed namespace so
// the compiler cannot see every subclass and turn the calls into direct ones.
namespace plain_loop {
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
struct PlainEmpty : PlainBase {
  int n = 0;
  void update() override {}
};
// Never made: a second override keeps the compiler from guessing the target of every call.
struct PlainCounting : PlainBase {
  int n = 0;
  void update() override { ++n; }
};
PlainBase* makeCounting() {
  return new PlainCounting;
}
}  // namespace plain_loop

namespace {

class Empty : public engine::Behaviour {
 public:
  int n = 0;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<Empty>("Empty").method("Tick", &Empty::Tick).build();
    return info;
  }
  void update() override {}
  void Tick() { ++n; }
};

struct Scene {
  engine::Engine e;
  // Declared after the engine, so it is destroyed first, while the engine it was installed on
  // still exists.
  std::unique_ptr<engine::MotionSystems> systems;
  explicit Scene(int behaviours, bool withSystems = false) {
    e.log().setEcho(false);
    if (withSystems) systems = engine::installMotionSystems(e);
    e.buildList().add(0, "Bench");
    // behaviours is captured by value because the loader is handed to the engine, which outlives
    // this constructor's parameter.
    e.setSceneLoader([behaviours](const engine::BuildEntry&) {
      engine::ScenePlan plan;
      plan.build = [behaviours](engine::Engine& en) {
        // Ten roots with children, like a real scene's tree.
        for (int r = 0; r < 10; ++r) {
          auto* root = en.createObject("Root" + std::to_string(r));
          // Integer division: 10000 gives 1000 per root, 25 would give 20 in all, and fewer than
          // ten gives none.
          for (int i = 0; i < behaviours / 10; ++i) en.createObject("Item", root)->addComponent<Empty>();
        }
      };
      return plan;
    });
    e.loadSceneNow("Bench");
    // One frame runs here so that first-frame work stays out of the timed loop.
    e.step({}, 1.0 / 60);
  }
};

// ns_per_behaviour: one frame's CPU time divided by the number of behaviours, in nanoseconds.
void BM_FrameWithEmptyBehaviours(benchmark::State& state) {
  Scene s(int(state.range(0)));
  const double began = bench_support::threadCpuNanoseconds();
  for (auto _ : state) s.e.step({}, 1.0 / 60);
  const double spent = bench_support::threadCpuNanoseconds() - began;
  // Example: 5,000,000 ns over 500 iterations with 1000 behaviours gives 10 ns each.
  state.counters["ns_per_behaviour"] = spent / (double(state.iterations()) * double(state.range(0)));
}
BENCHMARK(BM_FrameWithEmptyBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualCallLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<plain_loop::PlainBase>> objects;
  for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<plain_loop::PlainEmpty>());
  const double began = bench_support::threadCpuNanoseconds();
  for (auto _ : state) {
    for (auto& o : objects) o->update();
    benchmark::ClobberMemory();
  }
  const double spent = bench_support::threadCpuNanoseconds() - began;
  state.counters["ns_per_behaviour"] = spent / (double(state.iterations()) * double(state.range(0)));
}
BENCHMARK(BM_PlainVirtualCallLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with the contact and sound systems every game installs.
void BM_FrameWithEmptyBehavioursAndSystems(benchmark::State& state) {
  Scene s(int(state.range(0)), true);
  const double began = bench_support::threadCpuNanoseconds();
  for (auto _ : state) s.e.step({}, 1.0 / 60);
  const double spent = bench_support::threadCpuNanoseconds() - began;
  state.counters["ns_per_behaviour"] = spent / (double(state.iterations()) * double(state.range(0)));
}
BENCHMARK(BM_FrameWithEmptyBehavioursAndSystems)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A baseline for the other frame timings: the scene it steps builds no objects.
void BM_EmptyFrameOfEmptyScene(benchmark::State& state) {
  engine::Engine e;
  bench_support::loadEmptyScene(e);
  for (auto _ : state) e.step({}, 1.0 / 60);
}
BENCHMARK(BM_EmptyFrameOfEmptyScene)->Unit(benchmark::kNanosecond);

void BM_TenThousandDelayedCalls(benchmark::State& state) {
  Scene s(10);
  auto* owner = s.e.findObjectOfType<Empty>();
  for (auto _ : state) {
    // Delays run from 0 to 0.099 s, and the eight steps below cover about 0.133 s, so each
    // iteration's calls come due before the next iteration queues more.
    for (int i = 0; i < 10000; ++i) owner->invoke("Tick", 0.001 * (i % 100));
    for (int f = 0; f < 8; ++f) s.e.step({}, 1.0 / 60);
  }
  // Tick counts the calls that ran, so a dropped or late one turns the result into an error
  // instead of a flattering time.
  if (owner->n != int(state.iterations()) * 10000) state.SkipWithError("not every call fired");
}
BENCHMARK(BM_TenThousandDelayedCalls)->Unit(benchmark::kMillisecond);

}  // namespace
