/*
 * One press takes at most one action, tried in a fixed order: close an overlay, resume, pause. The
 * level checks below suit the canPause and canResume hooks.
 */
#include "level/BackKeyPause.h"

#include "level/LevelManagerScript.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

void BackKeyPause::Update() {
  if (!input().actionPressed(Action::Pause)) return;
  if (closeOverlay && closeOverlay()) return;
  // Tried before pausing: with no canPause every press may pause, so a paused game would never
  // reach its resume.
  if (resume && canResume && canResume()) {
    resume();
    return;
  }
  if (pause && (!canPause || canPause())) pause();
}

namespace {

bool loadingShown(const LevelManagerScript& m) {
  return m.loading && m.loading->activeInHierarchy();
}

}  // namespace

bool BackKeyPause::levelCanPause(const LevelManagerScript& m) {
  return m.sessionRunning() && m.istart && !m.ispaused && !m.levelcomplete && !m.isStop &&
         !loadingShown(m);
}

bool BackKeyPause::levelCanResume(const LevelManagerScript& m) {
  return m.sessionRunning() && m.ispaused && !m.levelcomplete && !m.isStop && !loadingShown(m);
}

}  // namespace wb
