// Delayed calls by method name, on game time.
#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Delayed calls.

void Engine::scheduleCall(Behaviour& owner, const std::string& method, double delay, double interval) {
  if (owner.typeInfo().findMethod(method) == nullptr) {
    log_.error(owner.typeInfo().name + " has no method '" + method + "' to call later");
    return;
  }
  const double due = time_.time + std::max(0.0, delay);
  calls_.emplace(std::make_pair(due, callSeq_++), Call{owner.weak_from_this(), &owner, method, interval});
}

void Engine::cancelCalls(const Behaviour& owner, const std::string* method) {
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->second.key == &owner && (method == nullptr || it->second.method == *method)) {
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Engine::hasCall(const Behaviour& owner, const std::string* method) const {
  for (const auto& [k, c] : calls_) {
    if (c.key == &owner && (method == nullptr || c.method == *method)) return true;
  }
  return false;
}

void Engine::runCalls() {
  const uint64_t seqLimit = callSeq_;
  for (;;) {
    auto it = calls_.begin();
    while (it != calls_.end() && it->first.first <= time_.time + kTimeEpsilon && it->first.second >= seqLimit)
      ++it;
    if (it == calls_.end() || it->first.first > time_.time + kTimeEpsilon) break;
    Call call = std::move(it->second);
    const double due = it->first.first;
    calls_.erase(it);
    auto owner = call.owner.lock();
    if (!owner || owner->isDestroyed()) continue;
    if (call.interval > 0) {
      calls_.emplace(std::make_pair(due + call.interval, callSeq_++), call);
    }
    callMethod(*owner, call.method);
  }
}

bool Engine::callMethod(Behaviour& target, const std::string& method, const CallArg& arg) {
  const MethodInfo* m = target.typeInfo().findMethod(method);
  if (m == nullptr) {
    log_.error(target.typeInfo().name + " has no method '" + method + "'");
    return false;
  }
  guard(&target, method.c_str(), [&] { m->call(target, arg); });
  return true;
}

}  // namespace engine
