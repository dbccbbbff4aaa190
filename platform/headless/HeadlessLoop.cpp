/*
 * Advances the engine by a fixed step, so lengths in seconds become frame counts and no clock is
 * read. Frames all go through runFrame, which keeps framesRun_ equal to the frames asked of the
 * engine.
 */
#include "platform/headless/HeadlessLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Engine.h"

namespace wb {

// A rate below 1 is raised to 1, so the division cannot be by zero.
HeadlessLoop::HeadlessLoop(Engine& engine, int framesPerSecond)
    : engine_(engine), frameSeconds_(1.0 / std::max(1, framesPerSecond)) {}

void HeadlessLoop::runFrame() {
  engine_.frame(frameSeconds_);
  ++framesRun_;
}

void HeadlessLoop::runFrames(std::int64_t count) {
  for (std::int64_t i = 0; i < count; ++i) runFrame();
}

std::int64_t HeadlessLoop::framesFor(double seconds, double frameSeconds) {
  // Written as negated comparisons so that NaN also gives 0 frames.
  if (!(seconds > 0) || !(frameSeconds > 0)) return 0;
  // The small slack keeps 2.5 s at 1/60 s at 150 frames despite rounding.
  return static_cast<std::int64_t>(std::ceil(seconds / frameSeconds - 1e-6));
}

void HeadlessLoop::runSeconds(double seconds) {
  runFrames(framesFor(seconds, frameSeconds_));
}

bool HeadlessLoop::runUntil(const std::function<bool()>& done, double maxSeconds) {
  if (done()) return true;
  const std::int64_t limit = framesFor(maxSeconds, frameSeconds_);
  for (std::int64_t i = 0; i < limit; ++i) {
    runFrame();
    if (done()) return true;
  }
  return false;
}

}  // namespace wb
