#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {

class Collider;
class RigidBody;
class Joint;
class SceneObject;

// The nearest thing a ray or a swept shape touched. Distance in metres along the ray (for a
// sweep: how far the shape travelled before contact); the normal points away from the surface.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// What a query looks at. Colliders on `ignore` and on its descendants are skipped, so an enemy
// can shoot out of its own body and the player's camera ray skips the player.
struct QueryFilter {
  const SceneObject* ignore = nullptr;
  bool includeTriggers = false;
};

// The physics of one scene. The engine steps it once per frame with the frame's game time,
// before Start and Update; trigger entries are delivered from inside step(). Colliders, bodies
// and joints register themselves while they are active.
class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void step(double gameDeltaTime) = 0;

  virtual void addCollider(Collider& collider) = 0;
  virtual void removeCollider(Collider& collider) = 0;
  // A rigid body appeared or went on its object: its colliders are rebuilt as static or dynamic.
  virtual void refreshBody(SceneObject& object) = 0;
  virtual void addJoint(Joint& joint) = 0;
  virtual void removeJoint(Joint& joint) = 0;

  virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            const QueryFilter& filter = {}) = 0;
  // A vertical capsule (total height, radius) moved from `from` to `to`; the first contact.
  virtual std::optional<RaycastHit> sweepCapsule(Vec3 from, Vec3 to, float radius, float height,
                                                 const QueryFilter& filter = {}) = 0;
  // Colliders whose shapes reach into the sphere.
  virtual std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                               const QueryFilter& filter = {}) = 0;
};

}  // namespace wb
