#pragma once
// An object in a scene tree: name, tag, shown flag, transform, components, children.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Engine;

class GameObject : public Object, public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(Engine& engine, std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  ~GameObject() override = default;

  std::string name;
  std::string tag = "Untagged";
  bool hiddenInHierarchy = false;  // not listed by tools; not saved

  [[nodiscard]] Engine& engine() const { return *engine_; }

  // Shown / hidden.
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Tree.
  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] size_t childCount() const { return children_.size(); }
  [[nodiscard]] GameObject* child(size_t index) const;  // null when out of range
  [[nodiscard]] const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  [[nodiscard]] int siblingIndex() const;
  void setSiblingIndex(int index);
  // Moves under a new parent (null: scene root). worldPositionStays keeps the world position.
  void setParent(GameObject* newParent, bool worldPositionStays = false);
  // Child by relative path "a/b/c" (hidden ones included), or null.
  [[nodiscard]] GameObject* find(std::string_view path) const;
  [[nodiscard]] GameObject* findDescendant(const std::string& name) const;
  [[nodiscard]] std::string path() const;  // from the scene root, "Root/Child"
  [[nodiscard]] bool isDescendantOf(const GameObject& other) const;

  // Transform (z rotation in degrees).
  Vec3 localPosition;
  float localRotation = 0;
  Vec3 localScale{1, 1, 1};
  [[nodiscard]] Vec3 position() const;  // world
  void setPosition(Vec3 world);
  [[nodiscard]] float rotation() const;  // world z, degrees
  void setRotation(float worldDegrees);
  [[nodiscard]] Vec3 lossyScale() const;
  [[nodiscard]] Vec2 transformPoint(Vec2 local) const;         // local space -> world
  [[nodiscard]] Vec2 inverseTransformPoint(Vec2 world) const;  // world -> local space

  // Components.
  template <class T>
  T* addComponent();
  Behaviour* addComponent(std::shared_ptr<Behaviour> behaviour);
  template <class T>
  [[nodiscard]] T* getComponent() const;
  template <class T>
  [[nodiscard]] std::vector<T*> getComponents() const;
  template <class T>
  [[nodiscard]] T* getComponentInChildren(bool includeHidden = false) const;
  template <class T>
  [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeHidden = false) const;
  template <class T>
  [[nodiscard]] T* getComponentInParent() const;
  [[nodiscard]] Behaviour* getComponentByType(const std::string& typeName) const;
  [[nodiscard]] const std::vector<std::shared_ptr<Behaviour>>& components() const { return components_; }
  // Moves on whenever a component is added, removed or destroyed (what getComponent sees).
  [[nodiscard]] uint64_t componentEdits() const { return componentEdits_; }

  [[nodiscard]] bool survivesSceneLoad() const { return persistent_; }
  [[nodiscard]] int sceneHandle() const { return sceneHandle_; }

 private:
  friend class Engine;
  void collectComponents(std::vector<Behaviour*>& out, bool includeHidden) const;
  void refreshActiveInHierarchy();

  Engine* engine_;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Behaviour>> components_;
  uint64_t componentEdits_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until placed in a loaded scene
  bool persistent_ = false;
  bool destroyQueued_ = false;
  int sceneHandle_ = 0;
};

template <class T>
T* GameObject::addComponent() {
  return static_cast<T*>(addComponent(std::make_shared<T>()));
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_) {
    if (c->isDestroyed()) continue;
    Behaviour* b = c.get();
    // Most lookups name a component's own class: that needs no walk up its bases (one class has
    // one type_info here; where it had two, the cast below still answers).
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      if (&typeid(*b) == &typeid(T)) return static_cast<T*>(b);
    }
    if (auto* t = dynamic_cast<T*>(b)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeHidden) const {
  std::vector<Behaviour*> all;
  collectComponents(all, includeHidden);
  std::vector<T*> out;
  for (auto* b : all) {
    if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeHidden) const {
  auto all = getComponentsInChildren<T>(includeHidden);
  return all.empty() ? nullptr : all.front();
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (auto* t = o->getComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Behaviour::getComponent() const {
  return gameObject().getComponent<T>();
}

}  // namespace engine
