#pragma once
// The engine: the loaded objects, their lifecycle, scenes, time, delayed calls and routines.
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/settings_store.h"
#include "engine/core/time.h"

namespace engine {

class SpriteCatalogue;
class Font;

class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  // The engine the game's process-wide statics use (the one most recently made).
  [[nodiscard]] static Engine& current();
  [[nodiscard]] static bool hasCurrent();

  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] TypeRegistry& registry() { return registry_; }
  [[nodiscard]] const Time& time() const { return time_; }
  void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  // Real time that passed without frames (the application was away).
  void advanceRealTime(double seconds) {
    if (seconds > 0) time_.unscaledTime += seconds;
  }
  [[nodiscard]] std::mt19937_64& random() { return random_; }
  void seed(uint64_t s) { random_.seed(s); }

  // Settings store (owned elsewhere, e.g. by the runtime); null when none.
  void setSettings(SettingsStore* store) { settings_ = store; }
  [[nodiscard]] SettingsStore& settings();
  void setServices(PlatformServices* services) { services_ = services; }
  [[nodiscard]] PlatformServices* services() const { return services_; }
  void openUrl(const std::string& url);  // http and https only
  // A page the game ships (a plain file name: letters, digits, '-', '_', '.', no folders).
  void openPage(const std::string& name);
  void quit();
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  void addSystem(EngineSystem* system) { systems_.push_back(system); }
  void removeSystem(EngineSystem* system);
  [[nodiscard]] const std::vector<EngineSystem*>& systems() const { return systems_; }
  [[nodiscard]] const FrameInput& input() const { return input_; }
  [[nodiscard]] bool backKeyDown() const { return input_.back; }
  // The window or phone screen in pixels (front ends and the input system keep it current).
  void setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
  }
  // Where top and bottom anchored UI must stay clear of (screen.h, ScreenMapping::anchorShift).
  void setSafeInsets(SafeInsets insets) {
    safeInsets_ = {std::fmax(0.f, insets.top), std::fmax(0.f, insets.bottom)};
  }
  [[nodiscard]] SafeInsets safeInsets() const { return safeInsets_; }
  [[nodiscard]] int screenWidth() const { return screenWidth_; }
  [[nodiscard]] int screenHeight() const { return screenHeight_; }
  // The sprite catalogue (owned elsewhere); null when none.
  void setSprites(const SpriteCatalogue* sprites) { sprites_ = sprites; }
  [[nodiscard]] const SpriteCatalogue* sprites() const { return sprites_; }
  // The font texts are laid out and drawn with (engine/draw/font.h); not owned, may be null.
  void setFont(const Font* font) { font_ = font; }
  [[nodiscard]] const Font* font() const { return font_; }

  // Runs one frame of dt seconds of unscaled time.
  void step(const FrameInput& input, double dt);

  // Objects.
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  std::shared_ptr<GameObject> makeDetachedObject(const std::string& name);  // for loaders
  void attachRoot(const std::shared_ptr<GameObject>& object);  // into the active scene (or persistent)
  void detachRoot(GameObject& object);
  GameObject* instantiate(const GameObject& original, GameObject* parent);
  void destroy(GameObject* object);
  void destroy(Behaviour* behaviour);
  void dontDestroyOnLoad(GameObject* object);
  [[nodiscard]] std::vector<GameObject*> roots() const;  // persistent first, then the active scene
  // The first root, in the order of roots(), for which fn returns true (without building a list).
  template <class F>
  [[nodiscard]] GameObject* firstRoot(F&& fn) const {
    for (const auto* list : {&persistentRoots_, &sceneRoots_}) {
      for (const auto& r : *list) {
        if (!r->isDestroyed() && fn(*r)) return r.get();
      }
    }
    return nullptr;
  }
  [[nodiscard]] GameObject* findByPath(const std::string& path) const;  // hidden included
  [[nodiscard]] GameObject* find(const std::string& nameOrPath) const;  // shown objects only
  [[nodiscard]] GameObject* findWithTag(const std::string& tag) const;  // shown objects only
  [[nodiscard]] std::vector<GameObject*> findObjectsWithTag(const std::string& tag) const;
  [[nodiscard]] std::vector<GameObject*> allObjects(bool includeHidden = true) const;
  template <class T>
  [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeHidden = false) const;
  template <class T>
  [[nodiscard]] T* findObjectOfType(bool includeHidden = false) const;

  // Scenes.
  [[nodiscard]] BuildList& buildList() { return buildList_; }
  void setSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
  void loadScene(const std::string& name);  // at the end of the frame
  void loadScene(int buildIndex);
  // Loads at once (outside a frame), e.g. the first scene. False on errors.
  bool loadSceneNow(const std::string& name);
  [[nodiscard]] SceneInfo activeScene() const;
  [[nodiscard]] SceneInfo sceneByName(const std::string& name) const;
  [[nodiscard]] bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Changes with every scene load (a reload of the same scene too).
  [[nodiscard]] int sceneHandle() const { return sceneHandle_; }
  // Called with the problems when a scene cannot be loaded (to show them on screen).
  void setSceneErrorHandler(std::function<void(const std::string&, const std::vector<std::string>&)> h) {
    sceneErrorHandler_ = std::move(h);
  }

  // Delayed calls (used through Behaviour).
  void scheduleCall(Behaviour& owner, const std::string& method, double delay, double interval);
  void cancelCalls(const Behaviour& owner, const std::string* method);
  [[nodiscard]] bool hasCall(const Behaviour& owner, const std::string* method) const;
  [[nodiscard]] size_t pendingCallCount() const { return calls_.size(); }
  // Calls a reflected method by name now, at a callback boundary. False when unknown.
  bool callMethod(Behaviour& target, const std::string& method, const CallArg& arg = {});

  // Routines (used through Behaviour).
  RoutineId startRoutine(Behaviour& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutines(const Behaviour& owner);
  [[nodiscard]] size_t runningRoutineCount() const;

  // Runs fn as one callback of behaviour b (or of the engine when b is null): a MissingReference
  // or other error is logged, and the frame goes on.
  template <class F>
  void guard(const Behaviour* b, const char* what, F&& fn);

  // Hooks to reset the game's process-wide statics (for tests, between engines).
  void addStaticReset(std::function<void()> reset) { staticResets_.push_back(std::move(reset)); }
  void resetProcessStatics();

  // Lifecycle plumbing used by GameObject.
  void onActiveChanged(GameObject& object, bool nowActive);
  void onBehaviourEnabledChanged(Behaviour& b);
  void onComponentAdded(GameObject& object, Behaviour& b);
  void markStructureDirty() {
    structureDirty_ = true;
    ++structureVersion_;
    ++treeEdits_;
  }
  // Changes whenever an object or component is added, removed or moved in the tree (systems
  // that keep their own lists of components rebuild them when it changes).
  [[nodiscard]] uint64_t structureVersion() const { return structureVersion_; }
  // Changes whenever an object is shown or hidden.
  [[nodiscard]] uint64_t activationVersion() const { return activationVersion_; }
  // A behaviour's steps changed (it rested or woke): the step lists are taken again.
  void onStepsChanged() {
    structureDirty_ = true;
    ++treeEdits_;
  }
  void markActivationChanged() {
    ++activationVersion_;
    ++treeEdits_;
  }
  // Changes whenever a behaviour in the tree is enabled or disabled.
  [[nodiscard]] uint64_t enabledVersion() const { return enabledVersion_; }

  // A tree lookup's answer, good while the structure, activation and enabled versions it was
  // taken at hold (the main camera's, see camera.cpp).
  struct TreeLookup {
    uint64_t structure = 0, activation = 0, enabled = 0;
    Behaviour* found = nullptr;
    [[nodiscard]] bool current(const Engine& e) const {
      return structure == e.structureVersion_ && activation == e.activationVersion_ &&
             enabled == e.enabledVersion_;
    }
    void keep(const Engine& e, Behaviour* value) {
      structure = e.structureVersion_;
      activation = e.activationVersion_;
      enabled = e.enabledVersion_;
      found = value;
    }
  };
  [[nodiscard]] TreeLookup& mainCameraLookup() const { return mainCamera_; }

 private:
  static constexpr double kTimeEpsilon = 1e-6;  // game times this close count as equal
  // An entry of a step list. skip: the index past the entries of the object's subtree, jumped
  // to while the object is hidden (the object is kept here to test that without a second load).
  // call: the step, called straight when the class table allows (TypeInfo::updateCall).
  struct WalkEntry {
    Behaviour* behaviour;
    const GameObject* object;
    size_t skip;
    TypeInfo::StepCall call;
  };
  // What a walk calls: the entries that took their step (started, enabled, shown) as of the tree
  // edits noted, with all the call needs side by side, and their positions in the whole list.
  struct ShownEntry {
    TypeInfo::StepCall call;
    Behaviour* behaviour;
  };
  struct StepList {
    std::vector<WalkEntry> all;
    std::vector<ShownEntry> shown;
    std::vector<uint32_t> shownAt;  // in all
    uint64_t shownEdits = ~uint64_t{0};
  };
  struct Call {
    std::weak_ptr<Behaviour> owner;
    const Behaviour* key;
    std::string method;
    double interval;  // > 0: repeating
  };
  struct RunningRoutine {
    uint64_t id;
    std::weak_ptr<Behaviour> owner;
    const Behaviour* key;
    Routine routine;
    double due;
    WaitKind kind;
    int64_t notBeforeFrame;
    bool stopped = false;
    bool running = false;
  };

  void activateSubtree(GameObject& object);
  void deactivateSubtree(GameObject& object);
  void awakeBehaviour(Behaviour& b);
  void enableBehaviour(Behaviour& b);
  void disableBehaviour(Behaviour& b);
  void queueStart(Behaviour& b);
  void runPendingStarts();
  void rebuildWalk();
  void walk(StepList& list, const char* what);
  void walkFrom(const std::vector<WalkEntry>& list, size_t from, uint64_t version, const char* what);
  static bool takesSteps(const Behaviour& b);
  void runCalls();
  void runRoutines();
  void resumeRoutine(RunningRoutine& r);
  void processDestroys();
  void destroyNow(GameObject& object);
  void destroyBehaviourNow(Behaviour& b);
  void switchScene(const BuildEntry& entry);
  void unloadActiveScene();
  void logCallbackError(const Behaviour* b, const char* what, const std::string& message);
  void logMissing(const Behaviour* b, const MissingReference& e);
  std::vector<std::shared_ptr<GameObject>>& rootList(const GameObject& object);

  Log log_;
  TypeRegistry registry_;
  Time time_;
  std::mt19937_64 random_{1};
  SettingsStore* settings_ = nullptr;
  std::unique_ptr<SettingsStore> fallbackSettings_;
  PlatformServices* services_ = nullptr;
  bool quitRequested_ = false;
  FrameInput input_;
  std::vector<EngineSystem*> systems_;
  int screenWidth_ = 720, screenHeight_ = 1280;
  SafeInsets safeInsets_;
  const SpriteCatalogue* sprites_ = nullptr;
  const Font* font_ = nullptr;

  BuildList buildList_;
  SceneLoader loader_;
  std::function<void(const std::string&, const std::vector<std::string>&)> sceneErrorHandler_;
  std::string activeSceneName_;
  int activeSceneIndex_ = -1;
  int sceneHandle_ = 1;
  std::string pendingScene_;
  std::vector<std::shared_ptr<GameObject>> sceneRoots_;
  std::vector<std::shared_ptr<GameObject>> persistentRoots_;

  // Behaviours that override each every-frame step, in tree order.
  StepList fixedWalk_;
  StepList updateWalk_;
  StepList lateWalk_;
  uint64_t activationVersion_ = 1;  // moves on whenever an object is shown or hidden
  bool structureDirty_ = true;
  uint64_t structureVersion_ = 1;
  uint64_t enabledVersion_ = 1;
  // Moves on with the two above, and when a behaviour is enabled, disabled or started: the walks
  // take what they call again then (and test it once per entry called).
  uint64_t treeEdits_ = 0;
  mutable TreeLookup mainCamera_;
  std::vector<std::weak_ptr<Behaviour>> pendingStarts_;
  std::vector<std::weak_ptr<GameObject>> destroyObjects_;
  std::vector<std::weak_ptr<Behaviour>> destroyBehaviours_;

  std::multimap<std::pair<double, uint64_t>, Call> calls_;
  uint64_t callSeq_ = 0;
  std::vector<std::unique_ptr<RunningRoutine>> routines_;
  uint64_t routineSeq_ = 0;
  double fixedAccumulator_ = 0;
  bool inFrame_ = false;

  std::vector<std::function<void()>> staticResets_;
  Engine* previous_ = nullptr;
};

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeHidden) const {
  std::vector<T*> out;
  for (auto* o : allObjects(includeHidden)) {
    for (const auto& c : o->components()) {
      if (c->isDestroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  return out;
}

template <class T>
T* Engine::findObjectOfType(bool includeHidden) const {
  auto all = findObjectsOfType<T>(includeHidden);
  return all.empty() ? nullptr : all.front();
}

template <class F>
void Engine::guard(const Behaviour* b, const char* what, F&& fn) {
  try {
    fn();
  } catch (const MissingReference& e) {
    logMissing(b, e);
  } catch (const std::exception& e) {
    logCallbackError(b, what, e.what());
  }
}

}  // namespace engine
