#include "engine/motion/object_pool.h"

#include <algorithm>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"

namespace engine {

ObjectPool::ObjectPool(const ObjectPool& other)
    : Behaviour(other),
      prefab(other.prefab),
      initialCount(other.initialCount),
      spawnInterval(other.spawnInterval),
      spawnPoints(other.spawnPoints) {}

const TypeInfo& ObjectPool::reflect() {
  static const TypeInfo info = TypeBuilder<ObjectPool>("ObjectPool")
                                   .field("prefab", &ObjectPool::prefab)
                                   .field("initialCount", &ObjectPool::initialCount)
                                   .field("spawnInterval", &ObjectPool::spawnInterval)
                                   .field("spawnPoints", &ObjectPool::spawnPoints)
                                   .method("Spawn", &ObjectPool::Spawn)
                                   .method("Despawn", &ObjectPool::Despawn)
                                   .method("DespawnAll", &ObjectPool::DespawnAll)
                                   .build();
  return info;
}

void ObjectPool::awake() {
  for (int i = 0; i < initialCount; ++i) {
    if (GameObject* c = make()) c->setActive(false);
  }
  // The first timed spawn comes one full interval after waking, not at once.
  untilSpawn_ = spawnInterval;
}

GameObject* ObjectPool::make() {
  GameObject* t = prefab.get();
  if (t == nullptr) {
    engine().log().error("ObjectPool on " + gameObject().path() + " has no prefab");
    return nullptr;
  }
  // Copied under a hidden holder, so nothing on the copy wakes before it is placed.
  GameObject* holder = staging_.get();
  if (holder == nullptr) {
    holder = engine().createObject("PoolStaging", &gameObject());
    holder->hiddenInHierarchy = true;
    holder->setActive(false);
    staging_ = holder;
  }
  GameObject* c = engine().instantiate(*t, holder);
  // Switched off while still under the inactive holder, so moving it to the pool's object does not
  // show it.
  c->setActive(false);
  c->setParent(&gameObject());
  copies_.push_back({});
  copies_.back() = c;
  return c;
}

namespace {
// Puts a copy's shown flags, enabled flags, rotation and scale back as the template has them.
void restore(const GameObject& from, GameObject& to, bool root) {
  to.localRotation = from.localRotation;
  to.localScale = from.localScale;
  if (!root) {
    to.localPosition = from.localPosition;
    to.setActive(from.activeSelf());
  }
  const auto& a = from.components();
  const auto& b = to.components();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (&a[i]->typeInfo() == &b[i]->typeInfo()) b[i]->setEnabled(a[i]->enabled());
  }
  for (size_t i = 0; i < from.childCount() && i < to.childCount(); ++i)
    restore(*from.child(i), *to.child(i), false);
}
}  // namespace

GameObject* ObjectPool::spawn(Vec3 worldPosition) {
  GameObject* c = nullptr;
  copies_.erase(
      std::remove_if(copies_.begin(), copies_.end(), [](const Ref<GameObject>& r) { return r.isNone(); }),
      copies_.end());
  for (auto& r : copies_) {
    if (!r.get()->activeSelf()) {
      c = r.get();
      break;
    }
  }
  const bool reused = c != nullptr;
  if (c == nullptr) c = make();
  if (c == nullptr) return nullptr;
  if (GameObject* t = prefab.get(); t != nullptr && reused) restore(*t, *c, true);
  c->setPosition(worldPosition);
  c->setActive(true);
  if (reused) {
    for (auto* tw : c->getComponentsInChildren<Tweener>(true)) {
      if (tw->playOnStart && tw->enabled()) {
        tw->play(true);
        tw->ResetToBeginning();
      }
    }
    for (auto* fa : c->getComponentsInChildren<FrameAnimation>(true)) {
      if (fa->playOnStart && fa->enabled()) fa->ResetToFirstFrame();
    }
  }
  return c;
}

void ObjectPool::despawn(GameObject* copy) {
  if (copy == nullptr) return;
  if (!owns(*copy)) {
    engine().log().error("ObjectPool on " + gameObject().path() + ": " + copy->path() +
                         " is not one of its copies");
    return;
  }
  copy->setActive(false);
}

void ObjectPool::despawnAll() {
  for (auto& r : copies_) {
    if (GameObject* c = r.get()) c->setActive(false);
  }
}

bool ObjectPool::owns(const GameObject& copy) const {
  return std::any_of(copies_.begin(), copies_.end(),
                     [&](const Ref<GameObject>& r) { return r.get() == &copy; });
}

size_t ObjectPool::activeCount() const {
  return size_t(std::count_if(copies_.begin(), copies_.end(), [](const Ref<GameObject>& r) {
    return r.get() != nullptr && r.get()->activeSelf();
  }));
}

// Walks up through the ancestors and asks each pool whether it owns the copy, so a nested pool
// that does not is passed over.
ObjectPool* ObjectPool::poolOf(const GameObject& copy) {
  for (const GameObject* p = copy.parent(); p != nullptr; p = p->parent()) {
    for (auto* pool : p->getComponents<ObjectPool>()) {
      if (pool->owns(copy)) return pool;
    }
  }
  return nullptr;
}

void ObjectPool::Spawn() {
  Vec3 at = gameObject().position();
  if (!spawnPoints.empty()) {
    // Both bounds are inclusive, hence the size less one; the check for an empty list keeps that
    // from wrapping around.
    std::uniform_int_distribution<size_t> pick(0, spawnPoints.size() - 1);
    const Vec3 local = spawnPoints[pick(engine().random())];
    const Vec2 w = gameObject().transformPoint(local.xy());
    at = {w.x, w.y, at.z + local.z};
  }
  spawn(at);
}

void ObjectPool::update() {
  if (spawnInterval <= 0) return;
  untilSpawn_ -= engine().time().deltaTime;
  int guard = 0;
  // Adding the interval instead of resetting keeps the remainder: with 0.5 left, an interval of
  // 0.5 and a dt of 1.2, it spawns twice and leaves 0.3. At most 100 spawns happen per update, and
  // time still owed carries over to the next one.
  while (untilSpawn_ <= 0 && guard++ < 100) {
    untilSpawn_ += spawnInterval;
    Spawn();
  }
}

}  // namespace engine
