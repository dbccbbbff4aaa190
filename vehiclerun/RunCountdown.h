#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class GamePlayScript;
class SceneObject;
class TextLabel;

// The run's clock. It counts the run's time (`GamePlayScript::mytime`, seconds of game time)
// down once the objective dialog is closed, shows what is left as minutes and seconds, and
// ends the run by time when nothing is left. While the objective dialog shows on the first
// frame, game time is frozen so the car waits for the player; the dialog's OK restores it.
// Pausing freezes the clock with game time; once the run has ended it stops.
class RunCountdown : public Behaviour {
 public:
  GamePlayScript* run = nullptr;
  TextLabel* countdownText = nullptr;
  SceneObject* objectiveDialog = nullptr;
  float warningSeconds = 10;
  Color normalColor{1, 1, 1, 1};
  Color warningColor = Color::rgb(255, 90, 70);
  float remaining = 0;

  const char* className() const override { return "RunCountdown"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  // "1:05" for 64.2 seconds: whole seconds rounded up, so 0:00 shows only at the end.
  static std::string clockText(float seconds);
  // The whole seconds the clock shows for `seconds` left: 65 for 64.2, 0 from 0 down.
  static int wholeSecondsShown(float seconds);
  int secondsShown() const { return wholeSecondsShown(remaining); }

 private:
  void show();
  bool timedOut_ = false;
};

}  // namespace wb
