// Loading the ward's scene, the largest the game ships: reading the JSON of its file and of the
// emergency prefab it adopts, checking and expanding it against the game's types, and building
// its objects in an engine.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/scenes/prefab_library.h"
#include "engine/scenes/scene_file.h"
#include "game/register_types.h"

namespace {

constexpr const char* kScene = "scenes/GamePlayReceptionAndEmergency.json";
constexpr const char* kPrefab = "prefabs/emergency.json";

std::string assetText(const std::string& relative) {
  std::ifstream in(std::string(POCKET_ASSETS_DIR) + "/" + relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ParseWardScene(benchmark::State& state) {
  const std::string text = assetText(kScene);
  const std::string prefab = assetText(kPrefab);
  for (auto _ : state) {
    engine::ParsedFile f = engine::parseAssetFile(kScene, text);
    engine::ParsedFile p = engine::parseAssetFile(kPrefab, prefab);
    if (!f.errors.empty()) throw std::runtime_error(f.errors.front());
    if (!p.errors.empty()) throw std::runtime_error(p.errors.front());
    benchmark::DoNotOptimize(f.doc);
    benchmark::DoNotOptimize(p.doc);
  }
  state.counters["bytes"] = double(text.size() + prefab.size());
}
BENCHMARK(BM_ParseWardScene)->Unit(benchmark::kMillisecond);

struct Library {
  engine::Engine engine;
  engine::SpriteCatalogue sprites;
  engine::SceneLibrary scenes{engine::folderReader(POCKET_ASSETS_DIR), engine.registry()};
  Library() {
    engine.log().setEcho(false);
    std::vector<std::string> errors;
    sprites.load(std::string(POCKET_ASSETS_DIR) + "/sprites.json", errors,
                 engine::SpriteCatalogue::Parse::OnFirstUse);
    game::registerAllTypes(engine.registry());
    scenes.setSpriteCheck([this](const std::string& n) { return sprites.has(n); });
  }
};

// Checked and expanded from the parsed file (read once), as a scene load does.
void BM_DescribeWardScene(benchmark::State& state) {
  Library lib;
  (void)lib.scenes.file(kScene);
  (void)lib.scenes.file(kPrefab);
  for (auto _ : state) {
    engine::SceneDescription d = lib.scenes.describeScene("GamePlayReceptionAndEmergency");
    if (!d.ok()) throw std::runtime_error(d.errors.front());
    benchmark::DoNotOptimize(d.roots);
  }
}
BENCHMARK(BM_DescribeWardScene)->Unit(benchmark::kMillisecond);

}  // namespace
