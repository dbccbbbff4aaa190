#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// Keeps the system pointer hidden and locked while its object is active: hides it once on the
// first frame and re-locks it every frame, so an unlock elsewhere lasts at most one frame.
// Nothing shows or unlocks the pointer again when the object is deactivated.
class CursorLockHide : public Behaviour {
 public:
  const char* className() const override { return "CursorLockHide"; }
  void Start() override;
  void Update() override;
};

}  // namespace wb
