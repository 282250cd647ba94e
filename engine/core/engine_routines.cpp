// Routines: resumed each frame once what they wait for has come.
#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Routines.

RoutineId Engine::startRoutine(Behaviour& owner, Routine routine) {
  if (!routine.valid()) return {};
  if (!owner.hasGameObject() || !owner.gameObject().activeInHierarchy()) {
    log_.warning("Routine of " + owner.typeInfo().name + " not started: its object is hidden");
    return {};
  }
  auto r = std::make_unique<RunningRoutine>();
  r->id = ++routineSeq_;
  r->owner = owner.weak_from_this();
  r->key = &owner;
  r->routine = std::move(routine);
  r->due = 0;
  r->kind = WaitKind::NextFrame;
  r->notBeforeFrame = 0;
  RunningRoutine* raw = r.get();
  routines_.push_back(std::move(r));
  resumeRoutine(*raw);
  return {raw->id};
}

void Engine::resumeRoutine(RunningRoutine& r) {
  auto owner = r.owner.lock();
  if (!owner || owner->isDestroyed()) {
    r.stopped = true;
    return;
  }
  r.running = true;
  guard(owner.get(), "routine", [&] {
    r.routine.resume();
    if (auto& err = r.routine.promise().error) {
      auto e = std::exchange(err, nullptr);
      std::rethrow_exception(e);
    }
  });
  r.running = false;
  if (r.stopped || r.routine.done()) {
    r.stopped = true;
    return;
  }
  auto& p = r.routine.promise();
  r.kind = p.waitKind;
  r.due = p.waitKind == WaitKind::GameTime   ? time_.time + p.waitSeconds
          : p.waitKind == WaitKind::RealTime ? time_.unscaledTime + p.waitSeconds
                                             : 0;
  r.notBeforeFrame = time_.frameCount + 1;
}

void Engine::runRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RunningRoutine& r = *routines_[i];
    if (r.stopped || time_.frameCount < r.notBeforeFrame) continue;
    bool ready = true;
    if (r.kind == WaitKind::GameTime) ready = time_.time + kTimeEpsilon >= r.due;
    if (r.kind == WaitKind::RealTime) ready = time_.unscaledTime + kTimeEpsilon >= r.due;
    if (ready) resumeRoutine(r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& r) { return r->stopped && !r->running; }),
                  routines_.end());
}

void Engine::stopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id == id.value) r->stopped = true;
  }
}

void Engine::stopRoutines(const Behaviour& owner) {
  for (auto& r : routines_) {
    if (r->key == &owner) r->stopped = true;
  }
}

size_t Engine::runningRoutineCount() const {
  return size_t(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

}  // namespace engine
