/*
 * Carries the ray into the shape's own axes, solves it there with one routine per kind of shape,
 * and turns the normal back to world axes. Fractions need no conversion, because the direction is
 * rotated but never normalised.
 */
#include "platform/physics/ShapeRaycast.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

constexpr btScalar kParallel = 1e-12f;

std::optional<ShapeRayHit> box(const btVector3& half, const btVector3& o, const btVector3& d) {
  btScalar enter = -1, exit = 1e30f;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: outside them is a miss, between them the axis sets no limit.
    // Skipping it also avoids a division by zero.
    if (std::fabs(d[i]) < kParallel) {
      if (std::fabs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    btScalar t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) enter = t1, axis = i;
    exit = std::min(exit, t2);
  }
  // A start within the box leaves enter negative, and a zero-length ray leaves axis at -1.
  if (axis < 0 || enter < 0 || enter > exit || enter > 1) return std::nullopt;
  btVector3 n(0, 0, 0);
  n[axis] = d[axis] > 0 ? -1 : 1;
  return ShapeRayHit{enter, n};
}

// First entry into a sphere of radius r at c; none when the ray starts inside.
std::optional<ShapeRayHit> sphere(const btVector3& c, btScalar r, const btVector3& o,
                                  const btVector3& d) {
  const btVector3 m = o - c;
  // Terms of a*t^2 + 2*b*t + k = 0, whose smaller root is the entry. With r = 1 and d of length 4
  // aimed at a centre 3 away: a = 16, b = -12, k = 8, disc = 16, t = 0.5.
  const btScalar a = d.length2(), b = m.dot(d), k = m.length2() - r * r;
  if (k < 0 || a < kParallel) return std::nullopt;
  const btScalar disc = b * b - a * k;
  if (disc < 0) return std::nullopt;
  const btScalar t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > 1) return std::nullopt;
  return ShapeRayHit{t, (m + d * t) / r};
}

std::optional<ShapeRayHit> capsule(btScalar r, btScalar halfHeight, const btVector3& o,
                                   const btVector3& d) {
  const btScalar y = std::clamp(o.y(), -halfHeight, halfHeight);
  if ((o - btVector3(0, y, 0)).length2() < r * r) return std::nullopt;  // starts inside
  std::optional<ShapeRayHit> best;
  const btScalar a = d.x() * d.x() + d.z() * d.z();
  if (a > kParallel) {
    const btScalar b = o.x() * d.x() + o.z() * d.z();
    const btScalar k = o.x() * o.x() + o.z() * o.z() - r * r;
    const btScalar disc = b * b - a * k;
    if (disc >= 0) {
      const btScalar t = (-b - std::sqrt(disc)) / a;
      const btVector3 p = o + d * t;
      // The cylinder solved here is endless; a point beyond halfHeight is left to the end spheres.
      if (t >= 0 && t <= 1 && std::fabs(p.y()) <= halfHeight)
        best = ShapeRayHit{t, btVector3(p.x(), 0, p.z()) / r};
    }
  }
  // A ray can meet both the side and an end sphere, so the earliest hit wins.
  for (btScalar end : {-halfHeight, halfHeight})
    if (auto cap = sphere(btVector3(0, end, 0), r, o, d);
        cap && (!best || cap->fraction < best->fraction))
      best = cap;
  return best;
}

}  // namespace

std::optional<ShapeRayHit> raycastShape(const btCollisionShape& shape, const btTransform& at,
                                        const btVector3& from, const btVector3& to,
                                        bool& supported) {
  supported = true;
  if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    if (compound.getNumChildShapes() != 1) {
      supported = false;
      return std::nullopt;
    }
    return raycastShape(*compound.getChildShape(0), at * compound.getChildTransform(0), from, to,
                        supported);
  }
  const btVector3 o = at.invXform(from);
  // Multiplying with the vector on the left applies the transposed basis, which undoes a pure
  // rotation.
  const btVector3 d = (to - from) * at.getBasis();  // into the shape's axes
  std::optional<ShapeRayHit> hit;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = box(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), o, d);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = sphere({0, 0, 0}, static_cast<const btSphereShape&>(shape).getRadius(), o, d);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& c = static_cast<const btCapsuleShape&>(shape);
      if (c.getUpAxis() != 1) {
        supported = false;
        return std::nullopt;
      }
      hit = capsule(c.getRadius(), c.getHalfHeight(), o, d);
      break;
    }
    default:
      supported = false;
      return std::nullopt;
  }
  if (hit) hit->normal = at.getBasis() * hit->normal;
  return hit;
}

}  // namespace wb
