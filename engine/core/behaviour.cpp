#include "engine/core/behaviour.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Behaviour::Behaviour(const Behaviour& other)
    : Object(other),
      std::enable_shared_from_this<Behaviour>(),
      enabled_(other.enabled_),
      updateResting_(other.updateResting_) {}

void Behaviour::setUpdateResting(bool resting) {
  if (updateResting_ == resting) return;
  updateResting_ = resting;
  if (object_ != nullptr) object_->engine().onStepsChanged();
}

GameObject& Behaviour::gameObject() const {
  if (object_ == nullptr) throw std::logic_error("behaviour is not on an object");
  return *object_;
}

Engine& Behaviour::engine() const {
  return gameObject().engine();
}

const std::string& Behaviour::name() const {
  return gameObject().name;
}

void Behaviour::setEnabled(bool enabled) {
  // Setting the same value again stops here, so the engine hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ != nullptr) engine().onBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && object_ != nullptr && object_->activeInHierarchy() && !isDestroyed();
}

void Behaviour::invoke(const std::string& method, double seconds) {
  engine().scheduleCall(*this, method, seconds, 0);
}

void Behaviour::invokeRepeating(const std::string& method, double seconds, double interval) {
  engine().scheduleCall(*this, method, seconds, interval);
}

void Behaviour::cancelInvoke(const std::string& method) {
  engine().cancelCalls(*this, &method);
}
void Behaviour::cancelInvoke() {
  engine().cancelCalls(*this, nullptr);
}
bool Behaviour::isInvoking(const std::string& method) const {
  return engine().hasCall(*this, &method);
}
bool Behaviour::isInvoking() const {
  return engine().hasCall(*this, nullptr);
}

RoutineId Behaviour::startRoutine(Routine routine) {
  return engine().startRoutine(*this, std::move(routine));
}
void Behaviour::stopRoutine(RoutineId id) {
  engine().stopRoutine(id);
}
void Behaviour::stopAllRoutines() {
  engine().stopRoutines(*this);
}

}  // namespace engine
