#pragma once
// A component on an object, with the lifecycle the engine drives:
// awake (first time shown in the hierarchy), start (once, before its first update),
// update, fixedUpdate (physics step), onEnable / onDisable (shown / hidden), onDestroy.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Engine;
class Collider2D;
class Collider3D;

class Behaviour : public Object, public std::enable_shared_from_this<Behaviour> {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);  // copies settings, not identity or lifecycle state
  Behaviour& operator=(const Behaviour&) = delete;
  ~Behaviour() override = default;

  [[nodiscard]] virtual const TypeInfo& typeInfo() const = 0;
  static const TypeInfo& reflect();

  [[nodiscard]] GameObject& gameObject() const;
  [[nodiscard]] bool hasGameObject() const { return object_ != nullptr; }
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] const std::string& name() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;

  template <class T>
  [[nodiscard]] T* getComponent() const;

  // Delayed calls by method name (reflection table), on game time.
  void invoke(const std::string& method, double seconds);
  void invokeRepeating(const std::string& method, double seconds, double interval);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  [[nodiscard]] bool isInvoking(const std::string& method) const;
  [[nodiscard]] bool isInvoking() const;

  // Timed routines; they stop when this object is hidden or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Lifecycle.
  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Contacts (raised on the behaviours of both objects).
  virtual void onTriggerEnter2D(Collider2D& other) {}
  virtual void onTriggerStay2D(Collider2D& other) {}
  virtual void onTriggerExit2D(Collider2D& other) {}
  virtual void onTriggerEnter(Collider3D& other) {}

  // Pointer (raised on the behaviours of the object hit).
  virtual void onPointerDown(Vec2 screenPos) {}
  virtual void onPointerUp(Vec2 screenPos) {}
  virtual void onPointerClick(Vec2 screenPos) {}
  virtual void onPointerExit(Vec2 screenPos) {}
  virtual void onBeginDrag(Vec2 screenPos) {}
  virtual void onDrag(Vec2 screenPos) {}
  virtual void onEndDrag(Vec2 screenPos) {}

 protected:
  // A behaviour whose update has nothing to do leaves the update walk until it is woken: its
  // update() is not called meanwhile. It takes effect from the next walk.
  void setUpdateResting(bool resting);

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool updateResting_ = false;  // copied: it goes with the state the copy also takes
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not
  bool startQueued_ = false;
};

}  // namespace engine
