/*
 * Hides the pointer once, then locks it anew on every update.
 */
#include "effects/CursorLockHide.h"

#include "platform/runtime/Input.h"

namespace wb {

void CursorLockHide::Start() {
  input().setCursorVisible(false);
}

void CursorLockHide::Update() {
  input().setCursorLocked(true);
}

}  // namespace wb
