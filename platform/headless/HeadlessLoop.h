#pragma once

#include <cstdint>
#include <functional>

namespace wb {

class Engine;

// The back end without a window: every frame advances real time by the same fixed step
// (1/60 s unless told otherwise) and frames run as fast as the CPU allows, with no sleeping
// and nothing drawn. The same game runs frame for frame as in the window.
class HeadlessLoop {
 public:
  explicit HeadlessLoop(Engine& engine, int framesPerSecond = 60);

  double frameSeconds() const { return frameSeconds_; }
  std::int64_t framesRun() const { return framesRun_; }

  void runFrame();
  void runFrames(std::int64_t count);
  // Enough frames to cover `seconds` of real time (a partial frame counts as one).
  void runSeconds(double seconds);
  static std::int64_t framesFor(double seconds, double frameSeconds);
  // Runs frames until `done` holds after a frame, for at most `maxSeconds` of real time.
  // True when it held; `done` is also checked before the first frame.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);

 private:
  Engine& engine_;
  double frameSeconds_;
  std::int64_t framesRun_ = 0;
};

}  // namespace wb
