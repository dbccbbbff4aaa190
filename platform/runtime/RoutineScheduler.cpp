/*
 * Owns the handles of started routines and a list of delayed calls, and advances both from tick,
 * routines first. When a routine awaits something, await_transform stores the wait in its promise;
 * tick asks due about that wait and resumes the routine once it is over. Cancelling only marks
 * entries, and sweep later destroys the marked and finished ones, because a routine may cancel
 * itself or others while it is running.
 */
#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"

namespace wb {
namespace {

coro::suspend_always setWait(Routine::promise_type& p, RoutineWait w) {
  // start sets the scheduler before the first resume, so a started routine's waits carry the
  // current frame.
  w.setInFrame = p.scheduler ? p.scheduler->frame() : 0;
  p.wait = std::move(w);
  return {};
}

}  // namespace

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  return setWait(*this, {RoutineWait::Kind::GameSeconds, w.seconds, {}, 0});
}
coro::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
  return setWait(*this, {RoutineWait::Kind::RealSeconds, w.seconds, {}, 0});
}
coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
  return setWait(*this, {RoutineWait::Kind::Frame, 0, {}, 0});
}
coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  return setWait(*this, {RoutineWait::Kind::Until, 0, std::move(w.condition), 0});
}

RoutineScheduler::~RoutineScheduler() {
  cancelAll();
}

// Called from inside a routine, this only marks the entries, and the sweep at the end of a later
// tick frees them.
void RoutineScheduler::cancelAll() {
  for (auto& e : entries_) e.cancelled = true;
  for (auto& c : calls_) c.cancelled = true;
  garbage_ = true;
  sweep();
}

void RoutineScheduler::start(Behaviour& owner, Routine routine) {
  // From here the scheduler owns the coroutine, so every path must either store the handle or
  // destroy it.
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!owner.object().activeInHierarchy()) {
    log_.line("Cannot start a routine on inactive object \"" + owner.object().name() + "\"");
    h.destroy();
    return;
  }
  h.promise().scheduler = this;
  entries_.push_back({h, &owner});
  resume(entries_.size() - 1);
}

void RoutineScheduler::resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  // Counts nested resumes: a routine that starts another raises this to 2, and sweep destroys
  // nothing until it is back to 0.
  ++ticking_;
  h.resume();  // may push to entries_, so no reference into it is held across this call
  --ticking_;
  if (h.done()) garbage_ = true;
}

// The name is looked up only when the call falls due, so a wrong one goes unnoticed until then.
void RoutineScheduler::invoke(Behaviour& owner, std::string operation, double seconds) {
  calls_.push_back({&owner, std::move(operation), seconds, frame_});
}

// Delayed calls are left alone; cancelDelayedCalls handles those.
void RoutineScheduler::cancel(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.cancelled = garbage_ = true;
}

void RoutineScheduler::cancelDelayedCalls(const Behaviour& owner) {
  for (auto& c : calls_)
    if (c.owner == &owner) c.cancelled = garbage_ = true;
}

std::size_t RoutineScheduler::runningCount(const Behaviour& owner) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(),
      [&](const Entry& e) { return e.owner == &owner && !e.cancelled && !e.handle.done(); }));
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const Entry& e) { return !e.cancelled && !e.handle.done(); }));
}

// This also counts the wait down, so it must run once per routine and tick. A 1 s wait set in
// frame 10 with steps of 0.25 s ignores frame 10 and ends in frame 14.
bool RoutineScheduler::due(RoutineWait& wait, const Time& time) const {
  if (wait.setInFrame >= frame_) return false;
  // Taking 0.1 from 1.0 ten times leaves about 1e-16, which without this tolerance would cost one
  // more frame.
  constexpr double kEpsilon = 1e-9;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      wait.remaining -= time.deltaTime;
      return wait.remaining <= kEpsilon;
    case RoutineWait::Kind::RealSeconds:
      wait.remaining -= time.unscaledDeltaTime;
      return wait.remaining <= kEpsilon;
    case RoutineWait::Kind::Until:
      return !wait.condition || wait.condition();
  }
  return true;
}

void RoutineScheduler::tick(const Time& time) {
  // The count is taken first, so routines started during this loop are not visited until the next
  // tick.
  const std::size_t routineCount = entries_.size();
  for (std::size_t i = 0; i < routineCount; ++i) {
    Entry& e = entries_[i];
    if (e.cancelled || e.handle.done()) continue;
    if (!due(e.handle.promise().wait, time)) continue;
    resume(i);
  }
  const std::size_t callCount = calls_.size();
  for (std::size_t i = 0; i < callCount; ++i) {
    if (calls_[i].cancelled || calls_[i].setInFrame >= frame_) continue;
    calls_[i].remaining -= time.deltaTime;
    if (calls_[i].remaining > 1e-9) continue;
    // Marked as spent before it runs, so it fires once; an operation that schedules itself again
    // adds a new entry.
    calls_[i].cancelled = garbage_ = true;
    Behaviour* owner = calls_[i].owner;
    std::string operation = calls_[i].operation;  // the call may add calls and move the vector
    Reflection r;
    owner->reflect(r);
    const OperationEntry* op = r.findOp(operation);
    // An operation that takes a text has no `call`, so it is logged as unknown too.
    if (op && op->call)
      op->call();
    else
      log_.line(std::string("Delayed call to unknown operation ") + owner->className() + "." +
                operation);
  }
  sweep();
}

void RoutineScheduler::sweep() {
  if (ticking_ > 0 || !garbage_) return;
  garbage_ = false;
  std::erase_if(entries_, [](Entry& e) {
    if (!e.cancelled && !e.handle.done()) return false;
    // Destroying a routine suspended at a wait also runs the destructors of its live locals.
    e.handle.destroy();
    return true;
  });
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

}  // namespace wb
