// Trigger contacts: one physics step over 200 2D box colliders (goal: 50 us or less).
#include <benchmark/benchmark.h>

#include <random>

#include "bench/bench_support.h"
#include "engine/contacts/collider.h"
#include "engine/contacts/physics_system.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/systems.h"

namespace {

class ContactCounter : public engine::Behaviour {
 public:
  int n = 0;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<ContactCounter>("ContactCounter").build();
    return info;
  }
  void onTriggerEnter2D(engine::Collider2D&) override { ++n; }
  void onTriggerStay2D(engine::Collider2D&) override { ++n; }
  void onTriggerExit2D(engine::Collider2D&) override { ++n; }
};

// A ward-like tree: ten roots, each with a panel holding its colliders, some boxes rotated,
// spread over the 720 x 1280 screen so that each touches a few others.
struct World {
  engine::Engine e;
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);
  std::vector<engine::GameObject*> bodies;
  // maxSize 110: dense, every box touches about four others; 50: a busy screen, about one.
  explicit World(int count, float maxSize = 110) {
    bench_support::loadEmptyScene(e);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-360, 360), y(-640, 640), size(maxSize * 0.36f, maxSize),
        unit(0, 1);
    for (int r = 0; r < 10; ++r) {
      auto* root = e.createObject("Root" + std::to_string(r));
      auto* panel = e.createObject("Panel", root);
      for (int i = 0; i < count / 10; ++i) {
        auto* o = e.createObject("Body", panel);
        o->localPosition = {x(rng), y(rng), 0};
        if (unit(rng) < 0.1f) o->localRotation = 30 * unit(rng);
        auto* c = o->addComponent<engine::Collider2D>();
        c->size = {size(rng), size(rng)};
        o->addComponent<ContactCounter>();
        bodies.push_back(o);
      }
    }
    systems->physics.step(e);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  World w(int(state.range(0)), float(state.range(1)));
  for (auto _ : state) w.systems->physics.step(w.e);
  state.counters["contacts"] = double(w.systems->physics.contactCount());
}
BENCHMARK(BM_PhysicsStep)
    ->Args({200, 110})
    ->Args({200, 50})
    ->Args({1000, 50})
    ->ArgNames({"colliders", "maxSize"})
    ->Unit(benchmark::kMicrosecond);

// Every body drifts each step, so contacts start and end all the time.
void BM_PhysicsStepMoving(benchmark::State& state) {
  World w(int(state.range(0)));
  float t = 0;
  for (auto _ : state) {
    t += 1;
    for (size_t i = 0; i < w.bodies.size(); ++i) {
      w.bodies[i]->localPosition.x += (i % 2 ? 3.f : -3.f) * (int(t) % 100 < 50 ? 1.f : -1.f);
    }
    w.systems->physics.step(w.e);
  }
  state.counters["contacts"] = double(w.systems->physics.contactCount());
}
BENCHMARK(BM_PhysicsStepMoving)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
