/*
 * Turns changes of the enabled flag and of the object's activity into paired OnEnable and
 * OnDisable calls, with live_ recording which came last.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

Scene& Component::scene() const {
  return object_->scene();
}
Engine& Component::engine() const {
  return object_->scene().engine();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Until the lifecycle runs, only the flag is kept; activate() reads it later.
  if (!object_->scene().lifecycleRunning()) return;
  if (enabled)
    activate();
  else if (live_) {
    // Cleared first, so a nested disable from OnDisable does not call it again.
    live_ = false;
    OnDisable();
  }
}

void Component::activate() {
  if (!object_->activeInHierarchy()) return;
  if (!awoken_) {
    awoken_ = true;
    Awake();
  }
  // Awake may have deactivated the object or disabled this component.
  if (enabled_ && !live_ && object_->activeInHierarchy()) {
    live_ = true;
    OnEnable();
  }
}

void Component::deactivate() {
  if (live_) {
    live_ = false;
    OnDisable();
  }
  // Runs even for a component that was not live.
  afterDeactivate();
}

}  // namespace wb
