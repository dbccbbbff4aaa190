#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// The root of a UI tree. Its children are laid out in the reference resolution, which is
// scaled to the screen by blending the width and height ratios (match 0: width, 1: height),
// so one layout serves phones from 16:9 to 20:9 and tablets at 4:3.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  float scaleFor(Vec2 screen) const;
};

}  // namespace wb
