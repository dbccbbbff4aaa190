/*
 * Raises an image's opacity from zero to the colour's own alpha; a duration of zero means idle,
 * and a finished fade keeps covering the screen until clear() hides it.
 */
#include "platform/kit/ScreenFade.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"

namespace wb {

void ScreenFade::reflect(Reflection& r) {
  WB_REF(r, image);
}

void ScreenFade::fadeOut(float seconds) {
  // The minimum keeps a fade of zero seconds from reading as idle.
  duration_ = std::max(1e-3f, seconds);
  elapsed_ = 0;
  if (!image) return;
  image->object().setActive(true);
  image->color = color.withAlpha(0);
}

void ScreenFade::clear() {
  duration_ = 0;
  elapsed_ = 0;
  if (image) image->object().setActive(false);
}

float ScreenFade::alpha() const {
  if (duration_ <= 0) return 0;
  return static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

void ScreenFade::Update() {
  if (duration_ <= 0) return;
  elapsed_ = std::min(duration_, elapsed_ + time().unscaledDeltaTime);
  if (image) image->color = color.withAlpha(color.a * alpha());
}

}  // namespace wb
