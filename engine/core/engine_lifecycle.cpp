// Objects and behaviours being shown, hidden, enabled and disabled.
#include "engine/core/engine.h"

namespace engine {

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
    if (c->activeSelf_ && !c->activeInHierarchy_ && c->parent_ == &o && o.activeInHierarchy_)
      activateSubtree(*c);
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
  ++treeEdits_;  // it takes its steps, or stops taking them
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

}  // namespace engine
