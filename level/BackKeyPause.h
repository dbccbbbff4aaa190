#pragma once

#include <functional>

#include "platform/runtime/Behaviour.h"

namespace wb {

class LevelManagerScript;

// The device back key (Escape on a keyboard), the pause key the player bound and a
// controller's Start during play toggle the pause, once per press: a
// press pauses when the session says a pause would act now, and a press while paused resumes
// when the session says so (players expect the key that opened the pause panel to close it).
// Holding the key does nothing more, and a press before play or after the end does nothing. The
// scene wires what pausing and resuming mean, so the levels, the tutorial and the vehicle run
// share this; with no `canPause` every press pauses, with no `resume` the key never resumes.
class BackKeyPause : public Behaviour {
 public:
  // A screen over the pause panel (the settings) takes the press first: true when it closed.
  std::function<bool()> closeOverlay;
  std::function<bool()> canPause;
  std::function<void()> pause;
  std::function<bool()> canResume;
  std::function<void()> resume;

  const char* className() const override { return "BackKeyPause"; }
  void Update() override;

  // A level session pauses while its countdown runs, it is not paused, it has neither
  // completed nor stopped, and no other scene is loading.
  static bool levelCanPause(const LevelManagerScript& level);
  // A paused level resumes unless it has ended or another scene is loading.
  static bool levelCanResume(const LevelManagerScript& level);
};

}  // namespace wb
