#pragma once

#include <algorithm>
#include <array>

#include "platform/runtime/Math.h"
#include "platform/window/Mat4.h"

namespace wb {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 min, max;
  // The box round `local` carried by `model` (rotation and scale included).
  static Bounds transformed(const Bounds& local, const Mat4& model);
  Vec3 size() const { return max - min; }
  // Grows to take in `point` or `box` as well.
  void include(Vec3 point) { include({point, point}); }
  void include(const Bounds& box) {
    min = {std::min(min.x, box.min.x), std::min(min.y, box.min.y), std::min(min.z, box.min.z)};
    max = {std::max(max.x, box.max.x), std::max(max.y, box.max.y), std::max(max.z, box.max.z)};
  }
};

// The six planes of a world-to-clip matrix; a box is outside when it lies wholly behind one
// of them. Conservative: a box near a corner may be kept though it is not seen.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProj);
  bool intersects(const Bounds& box) const;

 private:
  std::array<std::array<float, 4>, 6> planes_{};
};

}  // namespace wb
