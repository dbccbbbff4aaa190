#pragma once

#include <cstdint>

namespace wb {

// Frame timing. Game time is real time multiplied by the time scale: a scale of 0 freezes it.
// Values are those of the current frame; a scale set during a frame applies from the next.
struct Time {
  double deltaTime = 0;          // scaled seconds since the previous frame
  double unscaledDeltaTime = 0;  // real seconds since the previous frame
  double time = 0;               // game seconds since start
  double realTime = 0;           // real seconds since start
  float timeScale = 1;
  std::int64_t frameCount = 0;

  void advance(double realDt) {
    unscaledDeltaTime = realDt;
    deltaTime = realDt * timeScale;
    time += deltaTime;
    realTime += realDt;
    ++frameCount;
  }
};

}  // namespace wb
