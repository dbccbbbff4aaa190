#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Routine.h"

namespace wb {

class Behaviour;
class Log;
struct Time;

// Runs the timed routines and delayed calls of one scene. Routines are only ever destroyed
// here, in sweep(), never while one of them is running, so a routine may deactivate or
// destroy its own object safely.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(Log& log) : log_(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  void start(Behaviour& owner, Routine routine);
  void invoke(Behaviour& owner, std::string operation, double seconds);
  void cancel(const Behaviour& owner);  // routines of the owner
  void cancelDelayedCalls(const Behaviour& owner);
  std::size_t runningCount(const Behaviour& owner) const;
  std::size_t runningCount() const;

  void beginFrame(std::int64_t frame) { frame_ = frame; }
  std::int64_t frame() const { return frame_; }
  // Resume the routines and delayed calls that are due this frame.
  void tick(const Time& time);
  void sweep();
  void cancelAll();

 private:
  struct Entry {
    Routine::Handle handle;
    const Behaviour* owner;
    bool cancelled = false;
  };
  struct DelayedCall {
    Behaviour* owner;
    std::string operation;
    double remaining;
    std::int64_t setInFrame;
    bool cancelled = false;
  };
  bool due(RoutineWait& wait, const Time& time) const;
  void resume(std::size_t index);

  Log& log_;
  std::vector<Entry> entries_;
  std::vector<DelayedCall> calls_;
  std::int64_t frame_ = 0;
  int ticking_ = 0;
  bool garbage_ = false;  // something ended or was cancelled since the last sweep
};

}  // namespace wb
