#pragma once

#include <array>
#include <cmath>
#include <utility>

#include "platform/runtime/Math.h"

namespace wb {

// A 4x4 matrix for the renderer, column-major as OpenGL takes it (m[column * 4 + row]).
// Views follow the scene's left-handed axes: the camera looks along +Z with +Y up, and
// projections map view depth near..far to clip -1..1.
struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  const float* data() const { return m.data(); }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }
  static Mat4 translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
    return r;
  }
  static Mat4 scale(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x, r.at(1, 1) = s.y, r.at(2, 2) = s.z;
    return r;
  }
  static Mat4 rotation(Quat q) {
    Mat4 r;
    Vec3 cols[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
    for (int c = 0; c < 3; ++c)
      r.at(0, c) = cols[c].x, r.at(1, c) = cols[c].y, r.at(2, c) = cols[c].z;
    return r;
  }
  static Mat4 trs(Vec3 t, Quat q, Vec3 s) { return translation(t) * rotation(q) * scale(s); }
  // World to view for a camera at `eye` turned by `q`.
  static Mat4 view(Vec3 eye, Quat q) { return rotation(q.inverse()) * translation(-eye); }
  static Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
  }
  // Half-height `size` world units; depth near..far along +Z.
  static Mat4 orthographic(float size, float aspect, float nearZ, float farZ) {
    Mat4 r;
    r.at(0, 0) = 1 / (size * aspect);
    r.at(1, 1) = 1 / size;
    r.at(2, 2) = 2 / (farZ - nearZ);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
  }
  // The inverse by Gauss-Jordan; a singular matrix gives the identity.
  Mat4 inverted() const {
    float a[4][8];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) a[r][c] = at(r, c), a[r][c + 4] = r == c ? 1.0f : 0.0f;
    for (int c = 0; c < 4; ++c) {
      int pivot = c;
      for (int r = c + 1; r < 4; ++r)
        if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
      std::swap(a[c], a[pivot]);
      const float d = a[c][c];
      if (std::abs(d) < 1e-12f) return Mat4{};
      for (float& v : a[c]) v /= d;
      for (int r = 0; r < 4; ++r)
        if (r != c) {
          const float f = a[r][c];
          for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
    return out;
  }
  // Screen pixels (origin top-left, y down) to clip space.
  static Mat4 pixels(float width, float height) {
    Mat4 r;
    r.at(0, 0) = 2 / width, r.at(0, 3) = -1;
    r.at(1, 1) = -2 / height, r.at(1, 3) = 1;
    return r;
  }
};

}  // namespace wb
