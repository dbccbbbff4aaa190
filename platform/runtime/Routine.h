#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/runtime/Coroutine.h"

namespace wb {

class RoutineScheduler;

// The four waits a timed routine can `co_await`.
struct WaitSeconds {  // seconds of game time: no progress while the time scale is 0
  double seconds;
};
struct WaitRealSeconds {  // real seconds, whatever the time scale
  double seconds;
};
struct NextFrame {};
struct WaitUntil {  // checked once per frame, after the every-frame steps
  std::function<bool()> condition;
};

// What a suspended routine waits for. A wait set in frame N is first checked in frame N + 1.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, Frame, Until } kind = Kind::None;
  double remaining = 0;
  std::function<bool()> condition;
  std::int64_t setInFrame = 0;
};

// A timed routine: a C++20 coroutine owned by a behaviour and resumed by the scene's
// scheduler. Starting one runs it at once up to its first wait; deactivating the owner's
// object ends it. A Routine that is never started is destroyed without running.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    coro::suspend_always await_transform(WaitSeconds w);
    coro::suspend_always await_transform(WaitRealSeconds w);
    coro::suspend_always await_transform(NextFrame);
    coro::suspend_always await_transform(WaitUntil w);
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace wb
