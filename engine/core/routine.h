#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   engine::Routine Door::openLater() {
//     co_await engine::wait(1.5);        // game time; stands still at time scale 0
//     co_await engine::waitRealtime(1);  // real time
//     co_await engine::nextFrame();
//     open();
//   }
//   startRoutine(openLater());
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coro_compat.h"

namespace engine {

enum class WaitKind { NextFrame, GameTime, RealTime };

class Routine {
 public:
  struct promise_type {
    WaitKind waitKind = WaitKind::NextFrame;
    double waitSeconds = 0;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    // The body does not start when the coroutine is called; its first statement runs at the first
    // resume.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Staying suspended at the end keeps the frame alive, so done and the promise's error can
    // still be read; reset frees it.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The exception does not leave resume, so the caller has to look at error afterwards.
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  [[nodiscard]] bool valid() const { return bool(handle_); }
  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
  [[nodiscard]] promise_type& promise() { return handle_.promise(); }
  // Needs a handle that is not done; check done first, which is also true for an empty Routine.
  void resume() { handle_.resume(); }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  Handle handle_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  // Suspends even for zero seconds.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

[[nodiscard]] inline WaitAwaiter wait(double seconds) {
  return {WaitKind::GameTime, seconds};
}
[[nodiscard]] inline WaitAwaiter waitRealtime(double seconds) {
  return {WaitKind::RealTime, seconds};
}
[[nodiscard]] inline WaitAwaiter nextFrame() {
  return {WaitKind::NextFrame, 0};
}

// Identifies a started routine, to stop it.
struct RoutineId {
  uint64_t value = 0;
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace engine
