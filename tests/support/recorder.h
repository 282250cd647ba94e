/*
 * Gives order tests a behaviour that logs its callbacks and a way to load scenes built by
 * functions. A test registers a scene by name, which puts it in the engine's build list and in a
 * map; on loading, the engine's scene loader looks the entry up in that map and returns its build
 * function in a plan. Recorders placed in the scene then append "label.callback" lines as the
 * engine calls them.
 */
#pragma once
// A behaviour that writes every lifecycle callback into a shared journal, for order tests.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
 public:
  // Each recorder starts with its own journal; to see the order across several objects, give them
  // the same pointer before the callbacks of interest run.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::string label = "?";
  int calls = 0;
  engine::Ref<engine::GameObject> target;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Recorder>("Recorder")
                                             .field("label", &Recorder::label)
                                             .field("target", &Recorder::target)
                                             .method("Step", &Recorder::Step)
                                             .method("Count", &Recorder::Count)
                                             .method("UseTarget", &Recorder::UseTarget)
                                             .build();
    return info;
  }

  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void onEnable() override { note("onEnable"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  // A step that, like the game's chained steps, first cancels pending calls of its own name.
  void Step() {
    cancelInvoke("Step");
    note("Step");
  }
  void Count() { ++calls; }
  void UseTarget() { target->name = "used"; }

  void note(const std::string& what) { journal->push_back(label + "." + what); }
};

// Scenes built from code, as an engine's scene loader.
class CodeScenes {
 public:
  explicit CodeScenes(engine::Engine& e) : engine_(e), scenes_(std::make_shared<Map>()) {
    // The loader captures the shared map, not this object, so it stays valid after CodeScenes is
    // gone and also finds scenes added later.
    auto scenes = scenes_;
    e.setSceneLoader([scenes](const engine::BuildEntry& entry) {
      engine::ScenePlan plan;
      auto it = scenes->find(entry.name);
      if (it == scenes->end()) {
        plan.errors.push_back(entry.name + ": no such test scene");
      } else {
        plan.build = it->second;
      }
      return plan;
    });
  }
  void add(int index, const std::string& name, std::function<void(engine::Engine&)> build) {
    // Adding a name again replaces its build function in the map.
    engine_.buildList().add(index, name);
    (*scenes_)[name] = std::move(build);
  }

 private:
  using Map = std::map<std::string, std::function<void(engine::Engine&)>>;
  engine::Engine& engine_;
  std::shared_ptr<Map> scenes_;
};

}  // namespace testing_support
