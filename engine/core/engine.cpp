#include "engine/core/engine.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace engine {

namespace {
Engine* s_current = nullptr;  // the engine the game's statics use
// Scene handles start at 1 and count up, so -1 cannot collide with one.
constexpr int kPersistentHandle = -1;
}  // namespace

Engine::Engine() : previous_(s_current) {
  s_current = this;
}

Engine::~Engine() {
  // Copies, because destroyNow takes each root out of the member lists through detachRoot while
  // these loops run. Scene objects go first, so their onDestroy can still reach persistent ones.
  auto persistent = persistentRoots_;
  auto scene = sceneRoots_;
  for (auto& r : scene) destroyNow(*r);
  for (auto& r : persistent) destroyNow(*r);
  sceneRoots_.clear();
  persistentRoots_.clear();
  routines_.clear();
  calls_.clear();
  // If a newer engine has become current meanwhile, the pointer is left alone.
  if (s_current == this) s_current = previous_;
}

Engine& Engine::current() {
  return *s_current;
}
bool Engine::hasCurrent() {
  return s_current != nullptr;
}

SettingsStore& Engine::settings() {
  if (settings_ != nullptr) return *settings_;
  if (!fallbackSettings_)
    fallbackSettings_ = std::make_unique<SettingsStore>(std::make_unique<MemorySettingsBackend>(), &log_);
  return *fallbackSettings_;
}

void Engine::openUrl(const std::string& url) {
  std::string lower;
  for (char c : url) lower += char(std::tolower(static_cast<unsigned char>(c)));
  const bool schemeOk = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  const bool charsOk = std::none_of(
      url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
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
  // The engine does not own its systems, so this drops the pointer and deletes nothing. A system
  // that was not added is ignored.
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// ---------------------------------------------------------------------------------------------
// Objects.

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_shared<GameObject>(*this, name);
  if (parent != nullptr) {
    obj->parent_ = parent;
    obj->persistent_ = parent->persistent_;
    obj->sceneHandle_ = parent->sceneHandle_;
    // The shown state can simply be copied from the parent: a new object has no components yet, so
    // there is no callback to make.
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(obj);
    markStructureDirty();
    return obj.get();
  }
  attachRoot(obj);
  return obj.get();
}

std::shared_ptr<GameObject> Engine::makeDetachedObject(const std::string& name) {
  // The caller holds the only reference until the object is put into a tree, for example with
  // attachRoot.
  return std::make_shared<GameObject>(*this, name);
}

void Engine::attachRoot(const std::shared_ptr<GameObject>& object) {
  if (!object) return;
  object->parent_ = nullptr;
  const int handle = object->persistent_ ? kPersistentHandle : sceneHandle_;
  // The root decides for its whole tree: handle and persistence are written down to all
  // descendants.
  auto assign = [&](auto& self, GameObject& o) -> void {
    o.sceneHandle_ = handle;
    o.persistent_ = object->persistent_;
    for (auto& c : o.children_) self(self, *c);
  };
  assign(assign, *object);
  (object->persistent_ ? persistentRoots_ : sceneRoots_).push_back(object);
  markStructureDirty();
  // Last, so that awake and onEnable find the object in the root list with its handle set.
  if (object->activeSelf_ && !object->activeInHierarchy_) activateSubtree(*object);
}

void Engine::detachRoot(GameObject& object) {
  // Looks in both lists and does nothing if the object is in neither. This gives up the list's
  // ownership, so whoever still needs the object must hold a shared pointer; destroyNow does.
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
  auto it =
      std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](const auto& r) { return r.get() == root; });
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
  // Copying takes two passes. The first builds the new tree and records which copy stands for
  // which source; the second lets fields be remapped, which needs the full table because a field
  // may refer to something copied later.
  RemapTable table;
  std::vector<Behaviour*> made;
  auto copyTree = [&](auto& self, const GameObject& src) -> std::shared_ptr<GameObject> {
    auto dst = std::make_shared<GameObject>(*this, src.name);
    dst->tag = src.tag;
    dst->hiddenInHierarchy = src.hiddenInHierarchy;
    // The object's own switch is copied, but no callback runs while copying. Awake and onEnable
    // come when the finished tree is attached, with fields already remapped.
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
  // The queued flag keeps an object from being listed twice. Behaviours have no such flag: a
  // second entry finds destroyed_ set and does nothing.
  if (object == nullptr || object->isDestroyed() || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyObjects_.push_back(object->weak_from_this());
}

void Engine::destroy(Behaviour* behaviour) {
  if (behaviour == nullptr || behaviour->isDestroyed()) return;
  destroyBehaviours_.push_back(behaviour->weak_from_this());
}

void Engine::processDestroys() {
  // An onDestroy may queue further destroys, so rounds repeat until both queues are empty. Within
  // a round, single behaviours go before objects.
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
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &b; }),
               list.end());
    ++b.object_->componentEdits_;
  }
  markStructureDirty();
}

void Engine::destroyNow(GameObject& object) {
  if (object.isDestroyed()) return;
  auto keep = object.shared_from_this();
  // Hides the whole subtree first, so onDisable has run throughout it before the first onDestroy.
  if (object.activeInHierarchy_) deactivateSubtree(object);
  auto finish = [&](auto& self, GameObject& o) -> void {
    // Systems hear of the object while it still has its components and is not yet marked
    // destroyed. Parents are finished before their children.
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
    // Skipping a hidden object skips its subtree as well, since nothing below it can be shown.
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
    found = slash == std::string::npos ? const_cast<GameObject*>(&r)
                                       : r.find(std::string_view(path).substr(slash + 1));
    return found != nullptr;
  });
  return found;
}

GameObject* Engine::find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    GameObject* o = findByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  // For a plain name the first match in tree order wins, a parent before its children and
  // persistent roots before the scene's.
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
  // Just noted here and carried out at the end of the frame. A later request in the same frame
  // replaces this one.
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
    log_.error("Scene '" + entry.name + "' was not loaded: " + std::to_string(plan.errors.size()) +
               " problem(s)");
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
  // Finishes destroys that were queued earlier or by the onDestroy calls just made, before the
  // systems are told that the scene is gone.
  processDestroys();
  for (auto* s : systems_) s->onSceneUnloaded(*this);
  markStructureDirty();
}

SceneInfo Engine::activeScene() const {
  return {activeSceneName_, activeSceneIndex_};
}

SceneInfo Engine::sceneByName(const std::string& name) const {
  // An index is known for the active scene alone; other names get -1, even when they are in the
  // build list.
  if (name == activeSceneName_ && activeSceneIndex_ >= 0) return {name, activeSceneIndex_};
  return {name, -1};
}

// ---------------------------------------------------------------------------------------------
// Errors and statics.

void Engine::logMissing(const Behaviour* b, const MissingReference& e) {
  // A reference nobody labelled is named after the behaviour whose callback used it.
  const bool unlabelled = e.owner() == "?" && e.field() == "?";
  const std::string what =
      unlabelled ? (b ? b->typeInfo().name : std::string("the engine")) + ".(a reference without a name)"
                 : e.owner() + "." + e.field();
  log_.error("MissingReference: " + what + " (scene " + activeSceneName_ + ")");
}

void Engine::logCallbackError(const Behaviour* b, const char* what, const std::string& message) {
  // Gives, for example, "Error in Door.update on" followed by the object's path and the message.
  // Engine and system callbacks have no behaviour, so the callback name stands alone.
  std::string where = b ? b->typeInfo().name + "." + what : std::string(what);
  if (b && b->hasGameObject()) where += " on " + b->gameObject().path();
  log_.error("Error in " + where + ": " + message);
}

void Engine::resetProcessStatics() {
  // Runs the hooks in the order they were added and keeps them, so this may be called again. The
  // destructor does not call it.
  for (auto& r : staticResets_) r();
}

}  // namespace engine
