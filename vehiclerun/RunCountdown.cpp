/*
 * Counts a copy of the run's time down in game seconds, redraws the label after each step and ends
 * the run at zero.
 */
#include "vehiclerun/RunCountdown.h"

#include <cmath>

#include "foundation/SceneChecks.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/store/SaturatingAdd.h"
#include "platform/ui/TextLabel.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {

void RunCountdown::reflect(Reflection& r) {
  WB_REF(r, run);
  WB_REF(r, countdownText);
  WB_REF(r, objectiveDialog);
  WB_FIELD(r, warningSeconds);
  WB_FIELD(r, remaining);
}

int RunCountdown::wholeSecondsShown(float seconds) {
  return seconds <= 0 ? 0 : saturatingTrunc(std::ceil(seconds));
}

std::string RunCountdown::clockText(float seconds) {
  const int whole = wholeSecondsShown(seconds);
  // 65 whole seconds split into 1 minute and 5 seconds; the padding zero makes that 1:05, not 1:5.
  const int s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void RunCountdown::Start() {
  reportUnsetReferences(*this);
  // Taken once, so changing `mytime` later does not move the clock.
  remaining = run ? run->mytime : 0;
  if (objectiveDialog && objectiveDialog->activeInHierarchy()) engine().setTimeScale(0);
  show();
}

void RunCountdown::Update() {
  if (!run || run->ended() || timedOut_) return;
  if (objectiveDialog && objectiveDialog->activeInHierarchy()) return;
  remaining -= static_cast<float>(time().deltaTime);
  if (remaining <= 0) {
    // Clamped before the last draw, so the label ends on 0:00 even when the frame overshot zero.
    remaining = 0;
    // Set ahead of TimeOver, so the clock cannot time out twice.
    timedOut_ = true;
    show();
    log().line("TimeUp");
    run->TimeOver();
    return;
  }
  show();
}

void RunCountdown::show() {
  if (!countdownText) return;
  countdownText->text = clockText(remaining);
  countdownText->color = remaining <= warningSeconds ? warningColor : normalColor;
}

}  // namespace wb
