#include "engine/core/engine.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace engine {

namespace {
Engine* s_current = nullptr;  // the engine the game's statics use
constexpr double kTimeEpsilon = 1e-6;
constexpr int kPersistentHandle = -1;
}  // namespace

Engine::Engine() : previous_(s_current) { s_current = this; }

Engine::~Engine() {
  auto persistent = persistentRoots_;
  auto scene = sceneRoots_;
  for (auto& r : scene) destroyNow(*r);
  for (auto& r : persistent) destroyNow(*r);
  sceneRoots_.clear();
  persistentRoots_.clear();
  routines_.clear();
  calls_.clear();
  if (s_current == this) s_current = previous_;
}

Engine& Engine::current() { return *s_current; }
bool Engine::hasCurrent() { return s_current != nullptr; }

SettingsStore& Engine::settings() {
  if (settings_ != nullptr) return *settings_;
  if (!fallbackSettings_) fallbackSettings_ = std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>(), &log_);
  return *fallbackSettings_;
}

void Engine::openUrl(const std::string& url) {
  std::string lower;
  for (char c : url) lower += char(std::tolower(static_cast<unsigned char>(c)));
  const bool schemeOk = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  const bool charsOk = std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
  });
  if (!schemeOk || !charsOk || url.size() > 2048) {
    log_.error("Refused to open a link that is not a plain http or https address");
    return;
  }
  log_.info("Open URL: " + url);
  if (services_ != nullptr) services_->openUrl(url);
}

void Engine::openPage(const std::string& name) {
  const bool plain = !name.empty() && name.size() <= 64 && name.front() != '.' &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
                     });
  if (!plain) {
    log_.error("Refused to open a page that is not a plain file name: " + name.substr(0, 64));
    return;
  }
  log_.info("Open page: " + name);
  if (services_ != nullptr) services_->openPage(name);
}

void Engine::quit() {
  quitRequested_ = true;
  log_.info("Quit requested");
  if (services_ != nullptr) services_->quit();
}

void Engine::removeSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------------------------------------
// The frame.

void Engine::step(const FrameInput& input, double dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  input_ = input;
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;

  runPendingStarts();

  fixedAccumulator_ += time_.deltaTime;
  const double frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    rebuildWalk();
    walk<&Behaviour::fixedUpdate>(fixedWalk_, "fixedUpdate");
    for (auto* s : systems_) guard(nullptr, "physics", [&] { s->onFixedStep(*this); });
  }
  time_.deltaTime = frameDelta;

  for (auto* s : systems_) guard(nullptr, "input", [&] { s->onInput(*this, input_); });

  runPendingStarts();
  rebuildWalk();
  walk<&Behaviour::update>(updateWalk_, "update");

  runCalls();
  runRoutines();

  rebuildWalk();
  walk<&Behaviour::lateUpdate>(lateWalk_, "lateUpdate");
  for (auto* s : systems_) guard(nullptr, "lateUpdate", [&] { s->onLateUpdate(*this); });

  processDestroys();
  if (!pendingScene_.empty()) {
    const std::string name = std::exchange(pendingScene_, {});
    if (const BuildEntry* e = buildList_.byName(name)) switchScene(*e);
  }
  inFrame_ = false;
}

// Started, enabled and shown (isActiveAndEnabled, inlined for the walks).
bool Engine::takesSteps(const Behaviour& b) {
  return b.started_ && b.enabled_ && !b.destroyed_ && b.object_ != nullptr && b.object_->activeInHierarchy_;
}

unsigned char Engine::stepsOf(const Behaviour& b) {
  const TypeInfo& info = b.typeInfo();
  const unsigned char steps =
      info.cppType != nullptr && *info.cppType == typeid(b) ? info.steps : static_cast<unsigned char>(kAllSteps);
  return b.updateResting_ ? static_cast<unsigned char>(steps & ~kUpdateStep) : steps;
}

// The step lists in tree order. Rebuilt between walks only, so an edit during a walk shows from
// the next one.
void Engine::rebuildWalk() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  auto& fixedWalk = fixedWalk_.all;
  auto& updateWalk = updateWalk_.all;
  auto& lateWalk = lateWalk_.all;
  fixedWalk.clear();
  updateWalk.clear();
  lateWalk.clear();
  auto visit = [&](auto& self, GameObject& o) -> void {
    if (o.isDestroyed()) return;
    const size_t fixed = fixedWalk.size(), update = updateWalk.size(), late = lateWalk.size();
    for (const auto& c : o.components_) {
      const unsigned char steps = stepsOf(*c);
      if (steps & kFixedUpdateStep) fixedWalk.push_back({c.get(), &o, 0});
      if (steps & kUpdateStep) updateWalk.push_back({c.get(), &o, 0});
      if (steps & kLateUpdateStep) lateWalk.push_back({c.get(), &o, 0});
    }
    const size_t fixedOwn = fixedWalk.size(), updateOwn = updateWalk.size(), lateOwn = lateWalk.size();
    for (const auto& ch : o.children_) self(self, *ch);
    for (size_t i = fixed; i < fixedOwn; ++i) fixedWalk[i].skip = fixedWalk.size();
    for (size_t i = update; i < updateOwn; ++i) updateWalk[i].skip = updateWalk.size();
    for (size_t i = late; i < lateOwn; ++i) lateWalk[i].skip = lateWalk.size();
  };
  for (auto& r : persistentRoots_) visit(visit, *r);
  for (auto& r : sceneRoots_) visit(visit, *r);
}

// Objects are shown and hidden far less often than frames run, so a walk goes over the entries
// that were shown when last looked at. While no object is shown, hidden or moved, that is exactly
// the entries whose objects are shown; once one is, the walk goes on over the whole list.
// The step is a template argument so that each walk calls it straight through the class table.
template <void (Behaviour::*Step)()>
void Engine::walk(StepList& list, const char* what) {
  const uint64_t version = structureVersion_;
  if (list.shownStructure != version || list.shownActivation != activationVersion_) {
    list.shown.clear();
    for (size_t i = 0; i < list.all.size();) {
      if (!list.all[i].object->activeInHierarchy_) {
        i = list.all[i].skip;
      } else {
        list.shown.push_back({list.all[i].behaviour, uint32_t(i)});
        ++i;
      }
    }
    list.shownStructure = version;
    list.shownActivation = activationVersion_;
  }
  // The list is only taken again once the tree was edited, which ends this loop first.
  const uint64_t edits = treeEdits_;
  const ShownEntry* const shown = list.shown.data();
  const size_t count = list.shown.size();
  size_t next = 0;  // in all: past the last entry visited
  for (size_t k = 0; k < count; ++k) {
    if (treeEdits_ != edits) {
      walkFrom<Step>(list.all, next, version, what);
      return;
    }
    Behaviour* b = shown[k].behaviour;
    next = shown[k].index + 1;
    // Its object is shown: nothing was hidden since the positions were taken.
    if (b->started_ && b->enabled_ && !b->destroyed_) guard(b, what, [b] { (b->*Step)(); });
  }
  // The last one may have shown objects further on.
  if (count > 0 && treeEdits_ != edits) walkFrom<Step>(list.all, next, version, what);
}

// A hidden object hides its whole subtree, and nothing runs while its entries are passed over,
// so they are jumped at once. An edit of the tree during the walk may have moved objects out of
// that subtree: from then on every entry is looked at.
template <void (Behaviour::*Step)()>
void Engine::walkFrom(const std::vector<WalkEntry>& list, size_t from, uint64_t version, const char* what) {
  for (size_t i = from; i < list.size();) {
    const WalkEntry& e = list[i];
    if (!e.object->activeInHierarchy_ && structureVersion_ == version) {
      i = e.skip;
      continue;
    }
    ++i;
    Behaviour* b = e.behaviour;
    if (takesSteps(*b)) guard(b, what, [b] { (b->*Step)(); });
  }
}

void Engine::queueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStarts_.push_back(b.weak_from_this());
}

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    auto batch = std::exchange(pendingStarts_, {});
    for (auto& w : batch) {
      auto b = w.lock();
      if (!b) continue;
      b->startQueued_ = false;
      if (b->started_ || !b->isActiveAndEnabled()) continue;
      b->started_ = true;
      guard(b.get(), "start", [&] { b->start(); });
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Shown and hidden.

void Engine::awakeBehaviour(Behaviour& b) {
  b.awoken_ = true;
  guard(&b, "awake", [&] { b.awake(); });
}

void Engine::enableBehaviour(Behaviour& b) {
  b.enableCalled_ = true;
  guard(&b, "onEnable", [&] { b.onEnable(); });
  queueStart(b);
}

void Engine::disableBehaviour(Behaviour& b) {
  b.enableCalled_ = false;
  guard(&b, "onDisable", [&] { b.onDisable(); });
}

void Engine::activateSubtree(GameObject& o) {
  if (o.isDestroyed()) return;
  o.activeInHierarchy_ = true;
  markActivationChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    auto b = o.components_[i];
    if (b->isDestroyed()) continue;
    if (!b->awoken_) awakeBehaviour(*b);
    if (!o.activeInHierarchy_) return;  // the callback hid its own object
    if (b->enabled_ && !b->enableCalled_) enableBehaviour(*b);
    if (!o.activeInHierarchy_) return;
  }
  auto children = o.children_;
  for (auto& c : children) {
    if (c->activeSelf_ && !c->activeInHierarchy_ && c->parent_ == &o && o.activeInHierarchy_) activateSubtree(*c);
  }
}

void Engine::deactivateSubtree(GameObject& o) {
  o.activeInHierarchy_ = false;
  markActivationChanged();
  for (size_t i = 0; i < o.components_.size(); ++i) {
    auto b = o.components_[i];
    stopRoutines(*b);
    if (b->enableCalled_) disableBehaviour(*b);
  }
  auto children = o.children_;
  for (auto& c : children) {
    if (c->activeInHierarchy_) deactivateSubtree(*c);
  }
}

void Engine::onActiveChanged(GameObject& object, bool nowActive) {
  if (nowActive) {
    activateSubtree(object);
  } else {
    deactivateSubtree(object);
  }
}

void Engine::onBehaviourEnabledChanged(Behaviour& b) {
  ++enabledVersion_;
  if (b.object_ == nullptr || !b.object_->activeInHierarchy_ || b.isDestroyed()) return;
  if (b.enabled_) {
    if (!b.awoken_) awakeBehaviour(b);
    if (!b.enableCalled_) enableBehaviour(b);
  } else if (b.enableCalled_) {
    disableBehaviour(b);
  }
}

void Engine::onComponentAdded(GameObject& object, Behaviour& b) {
  markStructureDirty();
  if (!object.activeInHierarchy_) return;
  awakeBehaviour(b);
  if (b.enabled_ && object.activeInHierarchy_ && !b.enableCalled_) enableBehaviour(b);
}

// ---------------------------------------------------------------------------------------------
// Objects.

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_shared<GameObject>(*this, name);
  if (parent != nullptr) {
    obj->parent_ = parent;
    obj->persistent_ = parent->persistent_;
    obj->sceneHandle_ = parent->sceneHandle_;
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(obj);
    markStructureDirty();
    return obj.get();
  }
  attachRoot(obj);
  return obj.get();
}

std::shared_ptr<GameObject> Engine::makeDetachedObject(const std::string& name) {
  return std::make_shared<GameObject>(*this, name);
}

void Engine::attachRoot(const std::shared_ptr<GameObject>& object) {
  if (!object) return;
  object->parent_ = nullptr;
  const int handle = object->persistent_ ? kPersistentHandle : sceneHandle_;
  auto assign = [&](auto& self, GameObject& o) -> void {
    o.sceneHandle_ = handle;
    o.persistent_ = object->persistent_;
    for (auto& c : o.children_) self(self, *c);
  };
  assign(assign, *object);
  (object->persistent_ ? persistentRoots_ : sceneRoots_).push_back(object);
  markStructureDirty();
  if (object->activeSelf_ && !object->activeInHierarchy_) activateSubtree(*object);
}

void Engine::detachRoot(GameObject& object) {
  for (auto* list : {&sceneRoots_, &persistentRoots_}) {
    list->erase(std::remove_if(list->begin(), list->end(), [&](const auto& r) { return r.get() == &object; }),
                list->end());
  }
  markStructureDirty();
}

std::vector<std::shared_ptr<GameObject>>& Engine::rootList(const GameObject& object) {
  return object.persistent_ ? persistentRoots_ : sceneRoots_;
}

void Engine::dontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->isDestroyed()) return;
  GameObject* root = object;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->persistent_) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& r) { return r.get() == root; });
  if (it == sceneRoots_.end()) return;
  auto keep = *it;
  sceneRoots_.erase(it);
  auto mark = [&](auto& self, GameObject& o) -> void {
    o.persistent_ = true;
    o.sceneHandle_ = kPersistentHandle;
    for (auto& c : o.children_) self(self, *c);
  };
  mark(mark, *keep);
  persistentRoots_.push_back(keep);
  markStructureDirty();
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  RemapTable table;
  std::vector<Behaviour*> made;
  auto copyTree = [&](auto& self, const GameObject& src) -> std::shared_ptr<GameObject> {
    auto dst = std::make_shared<GameObject>(*this, src.name);
    dst->tag = src.tag;
    dst->hiddenInHierarchy = src.hiddenInHierarchy;
    dst->activeSelf_ = src.activeSelf_;
    dst->localPosition = src.localPosition;
    dst->localRotation = src.localRotation;
    dst->localScale = src.localScale;
    table[&src] = dst;
    for (const auto& c : src.components_) {
      if (c->isDestroyed()) continue;
      const TypeInfo& info = c->typeInfo();
      if (!info.clone) {
        log_.error("Cannot copy a " + info.name + " on " + src.path());
        continue;
      }
      auto copy = info.clone(*c);
      copy->object_ = dst.get();
      table[c.get()] = copy;
      made.push_back(copy.get());
      dst->components_.push_back(std::move(copy));
      ++dst->componentEdits_;
    }
    for (const auto& ch : src.children_) {
      if (ch->isDestroyed()) continue;
      auto childCopy = self(self, *ch);
      childCopy->parent_ = dst.get();
      dst->children_.push_back(childCopy);
    }
    return dst;
  };
  auto copy = copyTree(copyTree, original);
  for (auto* b : made) {
    b->typeInfo().forEachField([&](const FieldInfo& f) {
      if (f.remap) f.remap(*b, table);
    });
  }
  markStructureDirty();
  if (parent != nullptr) {
    copy->parent_ = parent;
    auto assign = [&](auto& self, GameObject& o) -> void {
      o.sceneHandle_ = parent->sceneHandle_;
      o.persistent_ = parent->persistent_;
      for (auto& c : o.children_) self(self, *c);
    };
    assign(assign, *copy);
    parent->children_.push_back(copy);
    if (parent->activeInHierarchy_ && copy->activeSelf_) activateSubtree(*copy);
  } else {
    attachRoot(copy);
  }
  return copy.get();
}

void Engine::destroy(GameObject* object) {
  if (object == nullptr || object->isDestroyed() || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyObjects_.push_back(object->weak_from_this());
}

void Engine::destroy(Behaviour* behaviour) {
  if (behaviour == nullptr || behaviour->isDestroyed()) return;
  destroyBehaviours_.push_back(behaviour->weak_from_this());
}

void Engine::processDestroys() {
  while (!destroyObjects_.empty() || !destroyBehaviours_.empty()) {
    auto objects = std::exchange(destroyObjects_, {});
    auto behaviours = std::exchange(destroyBehaviours_, {});
    for (auto& w : behaviours) {
      if (auto b = w.lock()) destroyBehaviourNow(*b);
    }
    for (auto& w : objects) {
      if (auto o = w.lock(); o && !o->isDestroyed()) destroyNow(*o);
    }
  }
}

void Engine::destroyBehaviourNow(Behaviour& b) {
  if (b.isDestroyed()) return;
  auto keep = b.shared_from_this();
  stopRoutines(b);
  cancelCalls(b, nullptr);
  if (b.enableCalled_) disableBehaviour(b);
  if (b.awoken_) guard(&b, "onDestroy", [&] { b.onDestroy(); });
  b.destroyed_ = true;
  if (b.object_ != nullptr) {
    auto& list = b.object_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &b; }), list.end());
    ++b.object_->componentEdits_;
  }
  markStructureDirty();
}

void Engine::destroyNow(GameObject& object) {
  if (object.isDestroyed()) return;
  auto keep = object.shared_from_this();
  if (object.activeInHierarchy_) deactivateSubtree(object);
  auto finish = [&](auto& self, GameObject& o) -> void {
    for (auto* s : systems_) s->onObjectDestroyed(*this, o);
    auto comps = o.components_;
    for (auto& b : comps) {
      stopRoutines(*b);
      cancelCalls(*b, nullptr);
      if (b->awoken_) guard(b.get(), "onDestroy", [&] { b->onDestroy(); });
      b->destroyed_ = true;
      ++o.componentEdits_;
    }
    o.destroyed_ = true;
    auto children = o.children_;
    for (auto& c : children) self(self, *c);
  };
  finish(finish, object);
  if (object.parent_ != nullptr) {
    auto& list = object.parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  } else {
    detachRoot(object);
  }
  markStructureDirty();
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : persistentRoots_) {
    if (!r->isDestroyed()) out.push_back(r.get());
  }
  for (auto& r : sceneRoots_) {
    if (!r->isDestroyed()) out.push_back(r.get());
  }
  return out;
}

std::vector<GameObject*> Engine::allObjects(bool includeHidden) const {
  std::vector<GameObject*> out;
  auto visit = [&](auto& self, GameObject& o) -> void {
    if (o.isDestroyed() || (!includeHidden && !o.activeInHierarchy_)) return;
    out.push_back(&o);
    for (auto& c : o.children_) self(self, *c);
  };
  for (auto* r : roots()) visit(visit, *r);
  return out;
}

GameObject* Engine::findByPath(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string_view first = std::string_view(path).substr(0, slash);
  GameObject* found = nullptr;
  (void)firstRoot([&](const GameObject& r) {
    if (r.name != first) return false;
    found = slash == std::string::npos ? const_cast<GameObject*>(&r) : r.find(std::string_view(path).substr(slash + 1));
    return found != nullptr;
  });
  return found;
}

GameObject* Engine::find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    GameObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (auto* o : allObjects(false)) {
    if (o->name == nameOrPath) return o;
  }
  return nullptr;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  for (auto* o : allObjects(false)) {
    if (o->tag == tag) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto* o : allObjects(false)) {
    if (o->tag == tag) out.push_back(o);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes.

void Engine::loadScene(const std::string& name) {
  if (buildList_.byName(name) == nullptr) {
    log_.error("Scene '" + name + "' is not in the build list");
    return;
  }
  pendingScene_ = name;
}

void Engine::loadScene(int buildIndex) {
  const BuildEntry* e = buildList_.byIndex(buildIndex);
  if (e == nullptr) {
    log_.error("No scene has build index " + std::to_string(buildIndex));
    return;
  }
  pendingScene_ = e->name;
}

bool Engine::loadSceneNow(const std::string& name) {
  const BuildEntry* e = buildList_.byName(name);
  if (e == nullptr) {
    log_.error("Scene '" + name + "' is not in the build list");
    return false;
  }
  const BuildEntry entry = *e;
  switchScene(entry);
  return activeSceneName_ == entry.name && activeSceneIndex_ == entry.index;
}

void Engine::switchScene(const BuildEntry& entry) {
  if (!loader_) {
    log_.error("No scene loader is set; cannot load '" + entry.name + "'");
    return;
  }
  ScenePlan plan = loader_(entry);
  if (!plan.errors.empty() || !plan.build) {
    log_.error("Scene '" + entry.name + "' was not loaded: " + std::to_string(plan.errors.size()) + " problem(s)");
    for (const auto& e : plan.errors) log_.error(e);
    if (sceneErrorHandler_) sceneErrorHandler_(entry.name, plan.errors);
    return;
  }
  unloadActiveScene();
  activeSceneName_ = entry.name;
  activeSceneIndex_ = entry.index;
  ++sceneHandle_;
  guard(nullptr, "scene build", [&] { plan.build(*this); });
  log_.info("Scene loaded: " + entry.name + " (#" + std::to_string(entry.index) + ")");
}

void Engine::unloadActiveScene() {
  auto roots = sceneRoots_;
  for (auto& r : roots) destroyNow(*r);
  sceneRoots_.clear();
  processDestroys();
  for (auto* s : systems_) s->onSceneUnloaded(*this);
  markStructureDirty();
}

SceneInfo Engine::activeScene() const { return {activeSceneName_, activeSceneIndex_}; }

SceneInfo Engine::sceneByName(const std::string& name) const {
  if (name == activeSceneName_ && activeSceneIndex_ >= 0) return {name, activeSceneIndex_};
  return {name, -1};
}

// ---------------------------------------------------------------------------------------------
// Delayed calls.

void Engine::scheduleCall(Behaviour& owner, const std::string& method, double delay, double interval) {
  if (owner.typeInfo().findMethod(method) == nullptr) {
    log_.error(owner.typeInfo().name + " has no method '" + method + "' to call later");
    return;
  }
  const double due = time_.time + std::max(0.0, delay);
  calls_.emplace(std::make_pair(due, callSeq_++), Call{owner.weak_from_this(), &owner, method, interval});
}

void Engine::cancelCalls(const Behaviour& owner, const std::string* method) {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.key == &owner && (method == nullptr || it->second.method == *method)) {
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Engine::hasCall(const Behaviour& owner, const std::string* method) const {
  for (const auto& [k, c] : calls_) {
    if (c.key == &owner && (method == nullptr || c.method == *method)) return true;
  }
  return false;
}

void Engine::runCalls() {
  const uint64_t seqLimit = callSeq_;
  for (;;) {
    auto it = calls_.begin();
    while (it != calls_.end() && it->first.first <= time_.time + kTimeEpsilon && it->first.second >= seqLimit) ++it;
    if (it == calls_.end() || it->first.first > time_.time + kTimeEpsilon) break;
    Call call = std::move(it->second);
    const double due = it->first.first;
    calls_.erase(it);
    auto owner = call.owner.lock();
    if (!owner || owner->isDestroyed()) continue;
    if (call.interval > 0) {
      calls_.emplace(std::make_pair(due + call.interval, callSeq_++), call);
    }
    callMethod(*owner, call.method);
  }
}

bool Engine::callMethod(Behaviour& target, const std::string& method, const CallArg& arg) {
  const MethodInfo* m = target.typeInfo().findMethod(method);
  if (m == nullptr) {
    log_.error(target.typeInfo().name + " has no method '" + method + "'");
    return false;
  }
  guard(&target, method.c_str(), [&] { m->call(target, arg); });
  return true;
}

// ---------------------------------------------------------------------------------------------
// Routines.

RoutineId Engine::startRoutine(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.hasGameObject() || !owner.gameObject().activeInHierarchy()) {
    log_.warning("Routine of " + owner.typeInfo().name + " not started: its object is hidden");
    return {};
  }
  auto r = std::make_unique<RunningRoutine>();
  r->id = ++routineSeq_;
  r->owner = owner.weak_from_this();
  r->key = &owner;
  r->routine = std::move(routine);
  r->due = 0;
  r->kind = WaitKind::NextFrame;
  r->notBeforeFrame = 0;
  RunningRoutine* raw = r.get();
  routines_.push_back(std::move(r));
  resumeRoutine(*raw);
  return {raw->id};
}

void Engine::resumeRoutine(RunningRoutine& r) {
  auto owner = r.owner.lock();
  if (!owner || owner->isDestroyed()) {
    r.stopped = true;
    return;
  }
  r.running = true;
  guard(owner.get(), "routine", [&] {
    r.routine.resume();
    if (auto& err = r.routine.promise().error) {
      auto e = std::exchange(err, nullptr);
      std::rethrow_exception(e);
    }
  });
  r.running = false;
  if (r.stopped || r.routine.done()) {
    r.stopped = true;
    return;
  }
  auto& p = r.routine.promise();
  r.kind = p.waitKind;
  r.due = p.waitKind == WaitKind::GameTime ? time_.time + p.waitSeconds
          : p.waitKind == WaitKind::RealTime ? time_.unscaledTime + p.waitSeconds
                                             : 0;
  r.notBeforeFrame = time_.frameCount + 1;
}

void Engine::runRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped || time_.frameCount < r.notBeforeFrame) continue;
    bool ready = true;
    if (r.kind == WaitKind::GameTime) ready = time_.time + kTimeEpsilon >= r.due;
    if (r.kind == WaitKind::RealTime) ready = time_.unscaledTime + kTimeEpsilon >= r.due;
    if (ready) resumeRoutine(r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& r) { return r->stopped && !r->running; }),
                  routines_.end());
}

void Engine::stopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id == id.value) r->stopped = true;
  }
}

void Engine::stopRoutines(const Behaviour& owner) {
  for (auto& r : routines_) {
    if (r->key == &owner) r->stopped = true;
  }
}

size_t Engine::runningRoutineCount() const {
  return size_t(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

// ---------------------------------------------------------------------------------------------
// Errors and statics.

void Engine::logMissing(const Behaviour* b, const MissingReference& e) {
  // A reference nobody labelled is named after the behaviour whose callback used it.
  const bool unlabelled = e.owner() == "?" && e.field() == "?";
  const std::string what = unlabelled ? (b ? b->typeInfo().name : std::string("the engine")) + ".(a reference without a name)"
                                      : e.owner() + "." + e.field();
  log_.error("MissingReference: " + what + " (scene " + activeSceneName_ + ")");
}

void Engine::logCallbackError(const Behaviour* b, const char* what, const std::string& message) {
  std::string where = b ? b->typeInfo().name + "." + what : std::string(what);
  if (b && b->hasGameObject()) where += " on " + b->gameObject().path();
  log_.error("Error in " + where + ": " + message);
}

void Engine::resetProcessStatics() {
  for (auto& r : staticResets_) r();
}

}  // namespace engine
