#pragma once
// The game's scene and prefab files (see scene_file.h for their form): read once each,
// the build list, plans for the engine's scene loader, and prefabs spawned by name.
//
//   SceneLibrary scenes(folderReader(assetsDir), engine.registry());
//   scenes.setSpriteCheck([&](const std::string& n) { return catalogue.has(n); });
//   for (const auto& line : scenes.readBuildList(engine.buildList())) engine.log().error(line);
//   engine.setSceneLoader(scenes.makeLoader());
//   GameObject* hand = scenes.instantiatePrefab(engine, "guide_hand", tray, {{"position", {0, 40}}});
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/scenes/scene_file.h"

namespace engine {

// What reading an asset gave: its text, nothing (missing), or why a file that is there cannot be
// taken (a folder, a pipe, too large).
struct AssetText {
  std::optional<std::string> text;
  std::string problem;
  AssetText() = default;
  AssetText(std::nullopt_t) {}
  AssetText(std::optional<std::string> t) : text(std::move(t)) {}
  AssetText(std::string t) : text(std::move(t)) {}
  [[nodiscard]] static AssetText refused(std::string why) {
    AssetText a;
    a.problem = std::move(why);
    return a;
  }
};
// Reads a file by its path inside the assets folder.
using FileReader = std::function<AssetText(const std::string& relativePath)>;
// Plain files under folder; refuses absolute paths and "..". The kind and size of a file are
// checked before it is read, so a folder, a pipe or a huge file is refused at once.
[[nodiscard]] FileReader folderReader(std::string folder);

class SceneLibrary {
 public:
  // The registry must outlive the library; the library must outlive the loader it makes.
  SceneLibrary(FileReader reader, const TypeRegistry& registry);
  SceneLibrary(const SceneLibrary&) = delete;
  SceneLibrary& operator=(const SceneLibrary&) = delete;

  // Unset checks let any name pass.
  void setSpriteCheck(NameCheck check) { sprite_ = std::move(check); }
  void setClipCheck(NameCheck check) { clip_ = std::move(check); }

  // Reads build.json into out. Returns the problems; on any, nothing is added.
  [[nodiscard]] std::vector<std::string> readBuildList(BuildList& out);

  // scenes/NAME.json, checked.
  [[nodiscard]] SceneDescription describeScene(const std::string& name);
  // prefabs/NAME.json on its own (paths outside the prefab are not checked).
  [[nodiscard]] SceneDescription describePrefab(const std::string& name);
  // What the engine's loader returns: the problems, or the build.
  [[nodiscard]] ScenePlan plan(const BuildEntry& entry);
  [[nodiscard]] SceneLoader makeLoader();

  // Spawns a prefab at run time under parent (null: a root of the active scene, or kept
  // across loads when its root says "survives"). instance holds instance keys as in a scene
  // file (name, tag, active, position, rotation, scale, survives, overrides, children); paths
  // outside the prefab resolve against the loaded objects. On problems, logs them and returns null.
  GameObject* instantiatePrefab(Engine& engine, const std::string& name, GameObject* parent,
                                const nlohmann::json& instance = nullptr);

  // A file, read and parsed once per library (a scene file again after it was planned: plans
  // keep its description, not its parsed text).
  [[nodiscard]] const ParsedFile& file(const std::string& relativePath);
  void clearCache() {
    cache_.clear();
    planned_.clear();
    plannedOrder_.clear();
  }
  // How many scene descriptions plans keep, the most recently planned (0: every scene's). A
  // scene whose description was let go is read and checked again when it is next loaded.
  void setKeptPlans(size_t count);

 private:
  [[nodiscard]] DescribeInputs inputs(Engine* live);

  FileReader reader_;
  const TypeRegistry* registry_;
  NameCheck sprite_;
  NameCheck clip_;
  std::map<std::string, ParsedFile> cache_;  // node-based: references stay valid
  // Scenes described without problems, by name: a later load builds them again as they are.
  std::map<std::string, std::shared_ptr<const SceneDescription>> planned_;
  std::vector<std::string> plannedOrder_;  // the names in planned_, least recently planned first
  size_t keptPlans_ = 0;
  void keepPlanned(const std::string& name);
};

}  // namespace engine
