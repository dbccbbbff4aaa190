/*
 * Shows its objects if touch has been seen, else hides them until a listener reports it; listener_
 * is -1 when none is pending, and disabling removes a pending one.
 */
#include "platform/ui/TouchOnly.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

void TouchOnly::OnEnable() {
  Input& input = engine().input();
  show(input.touchSeen());
  if (!input.touchSeen())
    listener_ = input.addTouchListener([this] {
      listener_ = -1;
      show(true);
    });
}

void TouchOnly::OnDisable() {
  if (listener_ >= 0) engine().input().removeTouchListener(listener_);
  listener_ = -1;
}

void TouchOnly::show(bool visible) {
  for (SceneObject* o : shown_) o->setActive(visible);
}

}  // namespace wb
