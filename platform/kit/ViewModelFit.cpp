/*
 * Converts a grip distance in canvas units into a sideways offset in metres, keeping the current
 * offset when camera, canvas or screen size is missing.
 */
#include "platform/kit/ViewModelFit.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"

namespace wb {

float ViewModelFit::offsetFor(Vec2 screen) const {
  if (!camera || !canvas || screen.x <= 0 || screen.y <= 0) return object().localPosition.x;
  const float referenceWidth = screen.x / canvas->scaleFor(screen);
  // Where the grip shows, from -1 at the left edge to 1 at the right.
  const float grip = engine().input().touchSeen() ? gripFromRight : mouseGripFromRight;
  // On a canvas 1920 units wide, a grip of 760 gives 1 - 1520 / 1920, about 0.21 right of centre.
  const float across = 1 - 2 * grip / referenceWidth;
  const float halfHeight = depth * std::tan(camera->fieldOfView * 0.5f * kDegToRad);
  return across * halfHeight * screen.x / screen.y;
}

void ViewModelFit::Update() {
  object().localPosition.x = offsetFor(engine().screenSize());
}

}  // namespace wb
