#pragma once

#include <LinearMath/btTransform.h>

#include <optional>

class btCollisionShape;

namespace wb {

// Where a ray first enters a shape: the fraction along it and the world normal there.
struct ShapeRayHit {
  btScalar fraction;
  btVector3 normal;
};

// A ray from `from` to `to` against a box, sphere or vertical capsule (or a compound of one
// of them) placed at `at`, solved exactly instead of by Bullet's iterative cast, which is most
// of a ray's cost among many shapes. A ray that starts inside the shape leaves it and hits
// nothing. `supported` is false for any other shape, which the caller leaves to Bullet.
std::optional<ShapeRayHit> raycastShape(const btCollisionShape& shape, const btTransform& at,
                                        const btVector3& from, const btVector3& to,
                                        bool& supported);

}  // namespace wb
