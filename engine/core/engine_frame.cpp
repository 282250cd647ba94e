// One frame: the fixed steps, the update and late walks, pending starts, end-of-frame work.
#include "engine/core/engine.h"

#include <typeinfo>
#include <utility>

namespace engine {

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


}  // namespace engine
