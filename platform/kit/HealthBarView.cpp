#include "platform/kit/HealthBarView.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Slider.h"

namespace wb {

void HealthBarView::Update() {
  if (!camera_ || !camera_->isActiveAndEnabled()) {
    camera_ = nullptr;
    for (Camera* c : scene().findAll<Camera>())
      if (c->isMain) camera_ = c;
  }
  if (camera_) {
    Vec3 toCamera = camera_->object().position() - object().position();
    toCamera.y = 0;
    // The bar's front (its -Z side, as a quad faces) looks at the camera.
    if (toCamera.length() > 1e-3f) object().setRotation(Quat::lookRotation(toCamera * -1.0f));
  }
  if (!slider || !fill) return;
  float share = slider->normalized();
  fill->localScale.x = width * share;
  fill->localPosition.x = -width * 0.5f * (1 - share);
}

}  // namespace wb
