#pragma once
// Generic singleton bases for components. T is the concrete component deriving from the base;
// every static exists once per T, lives across scene loads and is reset between engines.
#include <mutex>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "game/foundation/foundation_statics.h"

namespace game {

namespace detail {
template <class T>
const char* typeNameOf() {
  return T::reflect().name.c_str();
}
}  // namespace detail

// Found in the loaded objects, or created (surviving scene loads) on first use.
// Once an object of T has been destroyed, Instance() returns none for good.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The instance of T, found or created; none after the quit flag is set.
  [[nodiscard]] static engine::Ref<T> Instance();

  // Sets the quit flag. A derived class may replace this handler.
  void onDestroy() override { applicationIsQuitting = true; }

  static void resetStatics() {
    _instance = nullptr;
    applicationIsQuitting = false;
  }

 protected:
  static inline engine::Ref<T> _instance;
  // A re-entrant lock: T's creation handler may ask for the instance again.
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;

 private:
  static void firstUse() {
    static const bool once = [] {
      detail::addFoundationReset(&Singleton::resetStatics);
      _instance.setLabel(detail::typeNameOf<T>(), "_instance");
      return true;
    }();
    (void)once;
  }
};

template <class T>
engine::Ref<T> Singleton<T>::Instance() {
  firstUse();
  if (!engine::Engine::hasCurrent()) return _instance;
  engine::Engine& e = engine::Engine::current();
  detail::useEngine(e);
  const std::string typeName = detail::typeNameOf<T>();
  if (applicationIsQuitting) {
    e.log().warning("[Singleton] Instance '" + typeName +
                    "' already destroyed on application quit. Won't create again - returning null.");
    return engine::Ref<T>(detail::typeNameOf<T>(), "_instance");
  }
  std::lock_guard<std::recursive_mutex> hold(_lock);
  if (_instance.isNone()) {
    const auto all = e.findObjectsOfType<T>();
    _instance = all.empty() ? nullptr : all.front();
    if (all.size() > 1) {
      e.log().error(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
          "Reopenning the "
          "scene might fix it.");
      return _instance;
    }
    if (_instance.isNone()) {
      engine::GameObject* singleton = e.createObject("GameObject");
      T* made = singleton->addComponent<T>();
      if (_instance.isNone()) _instance = made;
      singleton->name = "(singleton) " + typeName;
      e.dontDestroyOnLoad(singleton);
      e.log().info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                   singleton->name + "' was created to survive scene loads.");
    }
  }
  return _instance;
}

// Found in the loaded objects, or created on a hidden, unsaved object that survives scene loads.
template <class T>
class ComponentSingleton : public engine::Behaviour {
 public:
  [[nodiscard]] static engine::Ref<T> Instance();

  static void resetStatics() { _instance = nullptr; }

 protected:
  static inline engine::Ref<T> _instance;

 private:
  static void firstUse() {
    static const bool once = [] {
      detail::addFoundationReset(&ComponentSingleton::resetStatics);
      _instance.setLabel(detail::typeNameOf<T>(), "_instance");
      return true;
    }();
    (void)once;
  }
};

template <class T>
engine::Ref<T> ComponentSingleton<T>::Instance() {
  firstUse();
  if (!engine::Engine::hasCurrent()) return _instance;
  engine::Engine& e = engine::Engine::current();
  detail::useEngine(e);
  if (_instance.isNone()) {
    const auto all = e.findObjectsOfType<T>();
    if (!all.empty()) {
      _instance = all.front();
      if (all.size() > 1) {
        e.log().error("There is more than one " + std::string(detail::typeNameOf<T>()) + " in the scene.");
      }
    }
  }
  if (_instance.isNone()) {
    engine::GameObject* holder = e.createObject(detail::typeNameOf<T>());
    holder->hiddenInHierarchy = true;
    e.dontDestroyOnLoad(holder);
    T* made = holder->addComponent<T>();
    if (_instance.isNone()) _instance = made;
  }
  return _instance;
}

// The first object of T that is created registers itself and survives every scene load;
// a later copy destroys its own object when it is created.
template <class T>
class PersistentSingleton : public engine::Behaviour {
 public:
  static inline engine::Ref<T> Instance{"PersistentSingleton", "Instance"};

  void awake() override {
    firstUse();
    detail::useEngine(engine());
    if (!Instance.isNone()) {
      engine().destroy(&gameObject());
      return;
    }
    Instance = static_cast<T*>(this);
    engine().dontDestroyOnLoad(&gameObject());
  }

  static void resetStatics() { Instance = nullptr; }

 private:
  static void firstUse() {
    static const bool once = [] {
      detail::addFoundationReset(&PersistentSingleton::resetStatics);
      Instance.setLabel(detail::typeNameOf<T>(), "Instance");
      return true;
    }();
    (void)once;
  }
};

}  // namespace game
