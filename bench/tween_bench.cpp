// Tweens: a frame with 1,000 running position tweens (goal: 30 us or less per frame).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/core/engine.h"
#include "engine/motion/tween.h"

namespace {

struct World {
  engine::Engine e;
  std::vector<engine::TweenPosition*> tweens;
  explicit World(int count) {
    bench_support::loadEmptyScene(e);
    for (int r = 0; r < 10; ++r) {
      auto* root = e.createObject("Root" + std::to_string(r));
      for (int i = 0; i < count / 10; ++i) {
        auto* o = e.createObject("Item", root);
        auto* t = o->addComponent<engine::TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {float(i), 100, 0};
        t->duration = 1 + float(i % 7) * 0.25f;
        t->curve = engine::TweenCurve::EaseInOut;
        t->style = i % 2 ? engine::TweenStyle::Loop : engine::TweenStyle::PingPong;
        tweens.push_back(t);
      }
    }
    e.step({}, 1.0 / 60);
  }
};

// The whole engine frame: walk, tween steps and every other per-frame cost.
void BM_FrameWithRunningTweens(benchmark::State& state) {
  World w(int(state.range(0)));
  for (auto _ : state) w.e.step({}, 1.0 / 60);
  int playing = 0;
  for (auto* t : w.tweens) playing += t->isPlaying() ? 1 : 0;
  state.counters["playing"] = playing;
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tweens' own share: advancing each once.
void BM_AdvanceTweens(benchmark::State& state) {
  World w(int(state.range(0)));
  for (auto _ : state) {
    for (auto* t : w.tweens) t->advance(1.0 / 60);
  }
}
BENCHMARK(BM_AdvanceTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
