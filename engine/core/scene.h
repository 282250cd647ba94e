#pragma once
// The build list and what a scene is to the engine.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct BuildEntry {
  int index = -1;
  std::string name;
};

class BuildList {
 public:
  // False (and nothing added) when the index or name is taken.
  bool add(int index, const std::string& name);
  [[nodiscard]] const BuildEntry* byIndex(int index) const;
  [[nodiscard]] const BuildEntry* byName(const std::string& name) const;
  [[nodiscard]] const std::vector<BuildEntry>& entries() const { return entries_; }

 private:
  std::vector<BuildEntry> entries_;
};

// A scene as the game sees it: its name and, when loaded, its build index.
struct SceneInfo {
  std::string name;
  int buildIndex = -1;  // -1: not loaded (or not in the build list)
  [[nodiscard]] bool isValid() const { return buildIndex >= 0; }
};

// What a loader returns for a scene: either problems, or a function that builds it.
struct ScenePlan {
  std::vector<std::string> errors;
  std::function<void(Engine&)> build;
};

using SceneLoader = std::function<ScenePlan(const BuildEntry&)>;

}  // namespace engine
