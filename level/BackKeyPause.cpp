#include "level/BackKeyPause.h"

#include "level/LevelManagerScript.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

void BackKeyPause::Update() {
  if (!input().pressedThisFrame(Key::Escape) || !pause) return;
  if (!canPause || canPause()) pause();
}

bool BackKeyPause::levelCanPause(const LevelManagerScript& m) {
  const bool loading = m.loading && m.loading->activeInHierarchy();
  return m.sessionRunning() && m.istart && !m.ispaused && !m.levelcomplete && !m.isStop && !loading;
}

}  // namespace wb
