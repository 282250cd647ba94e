// Draw list and hit test costs for a screen full of UI images.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list_builder.h"
#include "engine/draw/render_walk.h"
#include "engine/draw/ui_image.h"
#include "engine/input/pointer_targets.h"

namespace {

// Builds 4 canvases of 10 panels and shares the images among those 40 panels, so 2000 images means
// 50 in each. The division rounds down: a count below 40 would leave the panels empty.
struct ImageScene {
  engine::Engine e;
  explicit ImageScene(int images) {
    e.log().setEcho(false);
    e.buildList().add(0, "Bench");
    e.setSceneLoader([images](const engine::BuildEntry&) {
      engine::ScenePlan plan;
      plan.build = [images](engine::Engine& en) {
        // Canvases of panels of images, like a real screen's tree.
        for (int c = 0; c < 4; ++c) {
          auto* canvas = en.createObject("Canvas" + std::to_string(c));
          canvas->addComponent<engine::Canvas>()->sortingOrder = 3 - c;  // forces a real sort
          for (int p = 0; p < 10; ++p) {
            auto* panel = en.createObject("Panel" + std::to_string(p), canvas);
            // Panels sit only 10 units apart, from -50 to 40, so their grids of images overlap
            // heavily.
            panel->localPosition = {float(p * 10 - 50), 0, 0};
            for (int i = 0; i < images / 40; ++i) {
              auto* o = en.createObject("Item", panel);
              // Rows of ten, 30 units apart: item 49 lands at x 120, y -180 within its panel.
              o->localPosition = {float(i % 10) * 30 - 150, float(i / 10) * 30 - 300, 0};
              auto* img = o->addComponent<engine::Image>();
              img->sprite = i % 2 ? "button_green" : "icon_heart";
              img->size = {28, 28};
            }
          }
        }
      };
      return plan;
    });
    e.loadSceneNow("Bench");
    // Steps once before any timing, so the benchmarks start from a scene that has already run a
    // frame.
    e.step({}, 1.0 / 60);
  }
};

void BM_DrawListOfImages(benchmark::State& state) {
  ImageScene s(int(state.range(0)));
  // The list and the builder live outside the loop, so what they hold carries over from one build
  // to the next.
  engine::DrawList list;
  engine::DrawListBuilder builder;
  for (auto _ : state) {
    builder.build(s.e, 1080, 1920, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_DrawListOfImages)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The counterpart to the benchmark above: each iteration gets a new list and keeps no builder,
// which shows what reuse saves.
void BM_DrawListOfImagesOneOff(benchmark::State& state) {
  ImageScene s(int(state.range(0)));
  for (auto _ : state) {
    auto list = engine::buildDrawList(s.e, 1080, 1920);
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_DrawListOfImagesOneOff)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_HitTestOverImages(benchmark::State& state) {
  ImageScene s(int(state.range(0)));
  engine::RenderWalk scratch;
  // The point is the middle of the 1080 x 1920 screen. The walk is kept across iterations, and the
  // result goes to DoNotOptimize so the compiler cannot drop the call.
  for (auto _ : state) benchmark::DoNotOptimize(engine::hitTest(s.e, {540, 960}, 1080, 1920, scratch));
}
BENCHMARK(BM_HitTestOverImages)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
