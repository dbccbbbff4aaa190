#pragma once

#include <functional>

#include "platform/runtime/Behaviour.h"

namespace wb {

class LevelManagerScript;

// The device back key (Escape on a keyboard) during play: a press pauses, once per press, when
// the session says a pause would act now. Holding the key does nothing more, and a press while
// paused, before play or after the end does nothing. The scene wires what pausing means, so a
// level and the tutorial share this; with no `canPause` every press pauses.
class BackKeyPause : public Behaviour {
 public:
  std::function<bool()> canPause;
  std::function<void()> pause;

  const char* className() const override { return "BackKeyPause"; }
  void Update() override;

  // A level session pauses while its countdown runs, it is not paused, it has neither
  // completed nor stopped, and no other scene is loading.
  static bool levelCanPause(const LevelManagerScript& level);
};

}  // namespace wb
