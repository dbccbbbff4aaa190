#include "platform/window/Frustum.h"

#include <cmath>

namespace wb {

Bounds Bounds::transformed(const Bounds& local, const Mat4& model) {
  Vec3 centre = (local.min + local.max) * 0.5f, half = (local.max - local.min) * 0.5f;
  float c[3] = {centre.x, centre.y, centre.z}, h[3] = {half.x, half.y, half.z};
  float outCentre[3], outHalf[3];
  for (int r = 0; r < 3; ++r) {
    outCentre[r] = model.at(r, 3);
    outHalf[r] = 0;
    for (int k = 0; k < 3; ++k) {
      outCentre[r] += model.at(r, k) * c[k];
      outHalf[r] += std::abs(model.at(r, k)) * h[k];
    }
  }
  Vec3 oc{outCentre[0], outCentre[1], outCentre[2]}, oh{outHalf[0], outHalf[1], outHalf[2]};
  return {oc - oh, oc + oh};
}

Frustum::Frustum(const Mat4& m) {
  // Clip space keeps -w <= x, y, z <= w: each plane is the fourth row plus or minus another.
  for (int i = 0; i < 6; ++i) {
    const int row = i / 2;
    const float sign = i % 2 ? -1.0f : 1.0f;
    for (int c = 0; c < 4; ++c) planes_[i][c] = m.at(3, c) + sign * m.at(row, c);
  }
}

bool Frustum::intersects(const Bounds& b) const {
  for (const auto& p : planes_) {
    // The box corner furthest along the plane's normal.
    float x = p[0] >= 0 ? b.max.x : b.min.x;
    float y = p[1] >= 0 ? b.max.y : b.min.y;
    float z = p[2] >= 0 ? b.max.z : b.min.z;
    if (p[0] * x + p[1] * y + p[2] * z + p[3] < 0) return false;
  }
  return true;
}

}  // namespace wb
