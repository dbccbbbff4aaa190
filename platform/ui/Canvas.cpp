/*
 * Blends the width and height ratios as logarithms, so at match 0.5 ratios of 2 and 0.5 cancel to
 * 1.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

namespace wb {

float Canvas::scaleFor(Vec2 screen) const {
  const float user = std::isfinite(size) && size > 0 ? size : 1;
  if (screen.x <= 0 || screen.y <= 0) return user;
  float lw = std::log2(screen.x / referenceResolution.x);
  float lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight) * user;
}

}  // namespace wb
