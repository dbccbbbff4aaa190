/*
 * Turns directions into rotations, rotations back into angles, and blends two rotations.
 */
#include "platform/runtime/Math.h"

#include <algorithm>

namespace wb {

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  // A forward of almost no length has no direction, so the result is the identity.
  if (f.length() < 1e-6f) return {};
  Vec3 r = up.cross(f).normalized();
  if (r.length() < 1e-6f) r = Vec3{1, 0, 0};
  Vec3 u = f.cross(r);
  // Rotation matrix with columns r, u, f turned into a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component that is large enough, never one near zero. A
  // half turn about Y has diagonal -1, 1, -1: the third branch gets s = 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Vec3 Quat::eulerAngles() const {
  Vec3 f = *this * Vec3{0, 0, 1};
  float yaw = std::atan2(f.x, f.z) * kRadToDeg;
  // Positive pitch looks down, hence the minus. Rounding can push f.y just past 1, where asin
  // gives NaN, hence the clamp.
  float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kRadToDeg;
  Vec3 up = *this * Vec3{0, 1, 0};
  // Roll is the angle of the real up axis within the same view built without roll.
  Vec3 flatRight = Quat::euler(pitch, yaw) * Vec3{1, 0, 0};
  Vec3 flatUp = Quat::euler(pitch, yaw) * Vec3{0, 1, 0};
  float roll = std::atan2(-up.dot(flatRight), up.dot(flatUp)) * kRadToDeg;
  return {pitch, yaw, roll};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (cosom < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosom = -cosom;
  }
  float k0 = 1 - t, k1 = t;
  // Nearly equal rotations keep the linear weights, as sinom would approach zero.
  if (cosom < 0.9995f) {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    k0 = std::sin((1 - t) * omega) / sinom;
    k1 = std::sin(t * omega) / sinom;
  }
  return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
      .normalized();
}

}  // namespace wb
