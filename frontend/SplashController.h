#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// The title screen the application starts in. Its first frame keeps the device screen awake
// for the whole run and schedules `LoadSplash` 4 seconds of game time later, which loads the
// menu scene at once.
class SplashController : public Behaviour {
 public:
  static constexpr double kSplashSeconds = 4;

  const char* className() const override { return "SplashController"; }
  void reflect(Reflection& r) override;
  void Start() override;

  void LoadSplash();
};

}  // namespace wb
