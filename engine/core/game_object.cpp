#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec2 rotate(Vec2 v, float degrees) {
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine) {}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root has no parent to ask, so having a scene handle stands in for an active parent.
  const bool parentActive = parent_ == nullptr ? sceneHandle_ != 0 : parent_->activeInHierarchy_;
  const bool now = active && parentActive;
  // activeInHierarchy_ still holds the old state here. Under an inactive parent only activeSelf_
  // changes and the engine isn't told.
  if (now != activeInHierarchy_) engine_->onActiveChanged(*this, now);
}

// Reads the parent's cached flag, so a parent has to be refreshed before its children.
void GameObject::refreshActiveInHierarchy() {
  const bool parentActive = parent_ == nullptr ? sceneHandle_ != 0 : parent_->activeInHierarchy_;
  activeInHierarchy_ = activeSelf_ && parentActive;
  engine_->markActivationChanged();
}

GameObject* GameObject::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::siblingIndex() const {
  if (parent_ == nullptr) {
    int i = 0;
    for (auto* r : engine_->roots()) {
      if (r == this) return i;
      ++i;
    }
    return 0;
  }
  const auto& list = parent_->children_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return int(i);
  }
  return 0;
}

void GameObject::setSiblingIndex(int index) {
  if (parent_ == nullptr) return;
  auto& list = parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
  if (it == list.end()) return;
  auto self = *it;
  list.erase(it);
  // Clamped after the erase, so the index is the final position: in [A, B, C, D], moving A to 2
  // gives [B, C, A, D].
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, self);
  engine_->markStructureDirty();
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
  // Refusing its own subtree prevents cycles, on which the upward walks would never end.
  if (newParent == parent_ || newParent == this || (newParent && newParent->isDescendantOf(*this))) return;
  const Vec3 world = position();
  const float worldRot = rotation();
  // The old parent's list may hold the last reference, so this one keeps the object alive until
  // its new owner has it.
  std::shared_ptr<GameObject> self = shared_from_this();
  const bool wasActive = activeInHierarchy_;
  if (parent_ != nullptr) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
  } else {
    engine_->detachRoot(*this);
  }
  parent_ = newParent;
  if (newParent != nullptr) {
    newParent->children_.push_back(self);
    // The lambda is passed to itself because it can't name itself. The whole subtree takes on the
    // new parent's scene handle and persistence.
    auto assign = [&](auto& again, GameObject& o) -> void {
      o.persistent_ = newParent->persistent_;
      o.sceneHandle_ = newParent->sceneHandle_;
      for (auto& c : o.children_) again(again, *c);
    };
    assign(assign, *this);
  } else {
    engine_->attachRoot(self);
  }
  // Recomputes local position and rotation against the new parent. localScale is untouched, so the
  // world scale can change.
  if (worldPositionStays) {
    setPosition(world);
    setRotation(worldRot);
  }
  engine_->markStructureDirty();
  const bool parentActive = parent_ == nullptr ? sceneHandle_ != 0 : parent_->activeInHierarchy_;
  const bool now = activeSelf_ && parentActive;
  if (now != wasActive) engine_->onActiveChanged(*this, now);
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (cur != nullptr && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& c : cur->children_) {
      if (!c->isDestroyed() && c->name == part) {
        next = c.get();
        break;
      }
    }
    cur = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

// Searches a child's whole subtree before its next sibling; a destroyed child hides everything
// below it.
GameObject* GameObject::findDescendant(const std::string& childName) const {
  for (const auto& c : children_) {
    if (c->isDestroyed()) continue;
    if (c->name == childName) return c.get();
    if (auto* d = c->findDescendant(childName)) return d;
  }
  return nullptr;
}

std::string GameObject::path() const {
  size_t length = 0;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) length += o->name.size() + 1;
  // Prefilled with slashes so that only the names are written, last one first. For "Canvas/Yes"
  // the length is 7 + 4 - 1 = 10: "Yes" goes in at 7, the slash at 6 stays, "Canvas" goes in at 0.
  std::string out(length - 1, '/');
  size_t end = out.size();
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    end -= o->name.size();
    out.replace(end, o->name.size(), o->name);
    if (end > 0) --end;  // the slash before it
  }
  return out;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
    if (p == &other) return true;
  }
  return false;
}

Vec3 GameObject::position() const {
  if (parent_ == nullptr) return localPosition;
  const Vec2 p = parent_->transformPoint(localPosition.xy());
  // z is only summed; the parent's scale and rotation act on x and y alone.
  return {p.x, p.y, parent_->position().z + localPosition.z};
}

void GameObject::setPosition(Vec3 world) {
  if (parent_ == nullptr) {
    localPosition = world;
    return;
  }
  const Vec2 local = parent_->inverseTransformPoint(world.xy());
  localPosition = {local.x, local.y, world.z - parent_->position().z};
}

float GameObject::rotation() const {
  return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void GameObject::setRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 GameObject::lossyScale() const {
  if (parent_ == nullptr) return localScale;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Scales, rotates, moves, then repeats in the parent. On a root with scale 2, rotation 90 and
// position (5, 5), (1, 0) becomes (2, 0), (0, 2), then (5, 7).
Vec2 GameObject::transformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale.x, local.y * localScale.y};
  p = rotate(p, localRotation);
  p = p + localPosition.xy();
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes transformPoint in reverse order, outermost ancestor first, so (5, 7) in that example
// returns to (1, 0). An axis with zero scale can't be undone and gives 0, which avoids dividing by
// zero.
Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  p = p - localPosition.xy();
  p = rotate(p, -localRotation);
  return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Behaviour* GameObject::addComponent(std::shared_ptr<Behaviour> behaviour) {
  Behaviour* b = behaviour.get();
  // behaviour must not be null. The owner is set and the component listed before onComponentAdded,
  // so the engine sees it fully attached.
  b->object_ = this;
  const TypeInfo& info = b->typeInfo();
  info.forEachField([&](const FieldInfo& f) {
    if (f.label) f.label(*b, info.name.c_str());
  });
  components_.push_back(std::move(behaviour));
  ++componentEdits_;
  engine_->onComponentAdded(*this, *b);
  return b;
}

Behaviour* GameObject::getComponentByType(const std::string& typeName) const {
  for (const auto& c : components_) {
    if (!c->isDestroyed() && c->typeInfo().isA(typeName)) return c.get();
  }
  return nullptr;
}

void GameObject::collectComponents(std::vector<Behaviour*>& out, bool includeHidden) const {
  // Without includeHidden, an inactive object cuts off its whole subtree. Results are appended to
  // out, an object's own components before those of its children.
  if (isDestroyed() || (!includeHidden && !activeInHierarchy_)) return;
  for (const auto& c : components_) {
    if (!c->isDestroyed()) out.push_back(c.get());
  }
  for (const auto& ch : children_) ch->collectComponents(out, includeHidden);
}

}  // namespace engine
