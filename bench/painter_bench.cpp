// Sprite painter costs: tessellating a busy frame of 2,000 items (afresh, kept unchanged, kept with
// one item moving, kept and handed another list each frame), loading the catalogue, and rasterizing
// a full screen for a headless screenshot.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/draw/raster.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_painter.h"

namespace {

const std::string kSprites = std::string(POCKET_ASSETS_DIR) + "/sprites.json";

engine::SpriteCatalogue loadCatalogue() {
  engine::SpriteCatalogue cat;
  std::vector<std::string> errors;
  cat.load(kSprites, errors);
  return cat;
}

// Every sprite in turn, a tenth rotated, a tenth partly filled, a few texts and solids.
engine::DrawList busyFrame(const engine::SpriteCatalogue& cat, int items) {
  const std::vector<std::string> names = cat.names();
  engine::DrawList list;
  list.screenWidth = 720;
  list.screenHeight = 1280;
  list.viewport = {0, 0, 720, 1280};
  for (int i = 0; i < items; ++i) {
    engine::DrawItem item;
    item.center = {static_cast<float>(i * 37 % 720), static_cast<float>(i * 91 % 1280)};
    item.size = {120, 120};
    if (i % 20 == 0) {
      item.kind = engine::DrawItem::Kind::Text;
      item.text = "Score 1234";
      item.fontSize = 32;
    } else if (i % 20 == 1) {
      item.kind = engine::DrawItem::Kind::Solid;
    } else {
      item.sprite = names.empty() ? "missing" : names[static_cast<size_t>(i) % names.size()];
      item.size = cat.nativeSize(item.sprite) * 0.25f;
    }
    if (i % 10 == 3) item.rotation = static_cast<float>(i % 360);
    if (i % 10 == 5) {
      item.fill = 0.6f;
      item.fillMethod = static_cast<engine::FillMethod>(i % 3);
    }
    list.items.push_back(std::move(item));
  }
  return list;
}

void BM_BuildPrimitives2000(benchmark::State& state) {
  const engine::SpriteCatalogue cat = loadCatalogue();
  const engine::DrawList list = busyFrame(cat, 2000);
  size_t prims = 0;
  for (auto _ : state) {
    engine::PrimitiveBatch batch = engine::buildPrimitives(list, cat);
    prims = batch.items.size();
    benchmark::DoNotOptimize(batch);
  }
  state.counters["primitives"] = static_cast<double>(prims);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_BuildPrimitives2000)->Unit(benchmark::kMillisecond);

// As a front end does it: one batch kept from frame to frame (nothing changes, so nothing is
// painted again).
void BM_BuildPrimitives2000Reused(benchmark::State& state) {
  const engine::SpriteCatalogue cat = loadCatalogue();
  const engine::DrawList list = busyFrame(cat, 2000);
  engine::PrimitiveBatch batch;
  for (auto _ : state) {
    engine::buildPrimitives(list, cat, batch);
    benchmark::DoNotOptimize(batch.items.data());
  }
  state.counters["primitives"] = static_cast<double>(batch.items.size());
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_BuildPrimitives2000Reused)->Unit(benchmark::kMillisecond);

// A kept batch where one item moves each frame (a pulsing button, a dragged tool): only that item
// is painted again.
void BM_BuildPrimitives2000OneMoving(benchmark::State& state) {
  const engine::SpriteCatalogue cat = loadCatalogue();
  engine::DrawList list = busyFrame(cat, 2000);
  engine::PrimitiveBatch batch;
  engine::buildPrimitives(list, cat, batch);
  size_t frame = 0;
  for (auto _ : state) {
    engine::DrawItem& moving = list.items[(frame * 7) % list.items.size()];
    moving.center.x += (frame++ % 2 == 0) ? 1.f : -1.f;
    engine::buildPrimitives(list, cat, batch);
    benchmark::DoNotOptimize(batch.items.data());
  }
  state.counters["primitives"] = static_cast<double>(batch.items.size());
}
BENCHMARK(BM_BuildPrimitives2000OneMoving)->Unit(benchmark::kMicrosecond);

// A kept batch handed another list every frame, each item with a different number of primitives
// (a scene change each frame): no dearer than building afresh.
void BM_BuildPrimitives2000Switching(benchmark::State& state) {
  const engine::SpriteCatalogue cat = loadCatalogue();
  engine::DrawList a = busyFrame(cat, 2000), b = busyFrame(cat, 1900);
  for (size_t i = 0; i + 1 < b.items.size(); ++i) std::swap(b.items[i].sprite, b.items[i + 1].sprite);
  engine::PrimitiveBatch batch;
  size_t frame = 0;
  for (auto _ : state) {
    engine::buildPrimitives(frame++ % 2 == 0 ? a : b, cat, batch);
    benchmark::DoNotOptimize(batch.items.data());
  }
  state.SetItemsProcessed(state.iterations() * 1950);
}
BENCHMARK(BM_BuildPrimitives2000Switching)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    engine::SpriteCatalogue cat = loadCatalogue();
    benchmark::DoNotOptimize(cat);
  }
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

void BM_RasterFullScreen(benchmark::State& state) {
  const engine::SpriteCatalogue cat = loadCatalogue();
  engine::DrawList list;
  list.screenWidth = 720;
  list.screenHeight = 1280;
  for (const char* name : {"bg_ward", "doctor", "patient_0", "panel", "btn_play"}) {
    engine::DrawItem item;
    item.sprite = name;
    item.size = cat.nativeSize(name);
    item.center = {360, 640};
    list.items.push_back(item);
  }
  const engine::PrimitiveBatch batch = engine::buildPrimitives(list, cat);
  engine::Raster raster(720, 1280);
  for (auto _ : state) {
    raster.draw(batch);
    benchmark::DoNotOptimize(raster.pixels().data());
  }
}
BENCHMARK(BM_RasterFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace
