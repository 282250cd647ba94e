// One frame: the fixed steps, the update and late walks, pending starts, end-of-frame work.
#include <typeinfo>
#include <utility>

#include "engine/core/engine.h"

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
    walk(fixedWalk_, "fixedUpdate");
    for (auto* s : systems_) guard(nullptr, "physics", [&] { s->onFixedStep(*this); });
  }
  time_.deltaTime = frameDelta;

  for (auto* s : systems_) guard(nullptr, "input", [&] { s->onInput(*this, input_); });

  runPendingStarts();
  rebuildWalk();
  walk(updateWalk_, "update");

  runCalls();
  runRoutines();

  rebuildWalk();
  walk(lateWalk_, "lateUpdate");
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

namespace {
// How a behaviour is called for each step: straight for an object of exactly the class its
// table was built for, else through the class table. Null for a step it does not take.
struct StepCalls {
  TypeInfo::StepCall fixed = nullptr, update = nullptr, late = nullptr;
};
StepCalls stepCallsOf(const Behaviour& b, bool updateResting) {
  const StepCalls virtualCalls{[](Behaviour& x) { x.fixedUpdate(); }, [](Behaviour& x) { x.update(); },
                               [](Behaviour& x) { x.lateUpdate(); }};
  const TypeInfo& info = b.typeInfo();
  StepCalls calls = virtualCalls;
  if (info.cppType != nullptr && *info.cppType == typeid(b)) {
    auto pick = [&](unsigned char step, TypeInfo::StepCall straight, TypeInfo::StepCall virtualCall) {
      if (!(info.steps & step)) return TypeInfo::StepCall{nullptr};
      return straight != nullptr ? straight : virtualCall;
    };
    calls = {pick(kFixedUpdateStep, info.fixedUpdateCall, virtualCalls.fixed),
             pick(kUpdateStep, info.updateCall, virtualCalls.update),
             pick(kLateUpdateStep, info.lateUpdateCall, virtualCalls.late)};
  }
  if (updateResting) calls.update = nullptr;
  return calls;
}
}  // namespace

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
      const StepCalls calls = stepCallsOf(*c, c->updateResting_);
      if (calls.fixed != nullptr) fixedWalk.push_back({c.get(), &o, 0, calls.fixed});
      if (calls.update != nullptr) updateWalk.push_back({c.get(), &o, 0, calls.update});
      if (calls.late != nullptr) lateWalk.push_back({c.get(), &o, 0, calls.late});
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

// Objects are shown and hidden, and behaviours enabled and started, far less often than frames
// run, so a walk calls the entries that took their step when last looked at, reading nothing of
// the behaviour before its call. While nothing is edited, that is exactly the entries that take
// their step; once something is (by a call of this walk), the walk goes on over the whole list.
void Engine::walk(StepList& list, const char* what) {
  const uint64_t version = structureVersion_;
  if (list.shownEdits != treeEdits_) {
    list.shown.clear();
    list.shownAt.clear();
    for (size_t i = 0; i < list.all.size();) {
      const WalkEntry& e = list.all[i];
      if (!e.object->activeInHierarchy_) {
        i = e.skip;
        continue;
      }
      if (takesSteps(*e.behaviour)) {
        list.shown.push_back({e.call, e.behaviour});
        list.shownAt.push_back(uint32_t(i));
      }
      ++i;
    }
    list.shownEdits = treeEdits_;
  }
  // The list is only taken again once the tree was edited, which ends this loop first.
  const uint64_t edits = treeEdits_;
  const ShownEntry* const shown = list.shown.data();
  const size_t count = list.shown.size();
  for (size_t k = 0; k < count; ++k) {
    if (treeEdits_ != edits) {
      walkFrom(list.all, list.shownAt[k - 1] + 1, version, what);
      return;
    }
    const ShownEntry& e = shown[k];
    guard(e.behaviour, what, [&e] { e.call(*e.behaviour); });
  }
  // The last one may have shown objects further on.
  if (count > 0 && treeEdits_ != edits) walkFrom(list.all, list.shownAt[count - 1] + 1, version, what);
}

// A hidden object hides its whole subtree, and nothing runs while its entries are passed over,
// so they are jumped at once. An edit of the tree during the walk may have moved objects out of
// that subtree: from then on every entry is looked at.
void Engine::walkFrom(const std::vector<WalkEntry>& list, size_t from, uint64_t version, const char* what) {
  for (size_t i = from; i < list.size();) {
    const WalkEntry& e = list[i];
    if (!e.object->activeInHierarchy_ && structureVersion_ == version) {
      i = e.skip;
      continue;
    }
    ++i;
    Behaviour* b = e.behaviour;
    if (takesSteps(*b)) guard(b, what, [&e] { e.call(*e.behaviour); });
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
      ++treeEdits_;  // it takes its steps from now on
      guard(b.get(), "start", [&] { b->start(); });
    }
  }
}

}  // namespace engine
