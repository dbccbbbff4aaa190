/*
 * Passes motion calls to the Bullet body behind `handle`; enabling and disabling ask the physics
 * world to refresh the object. While there is no handle, a set velocity is kept in
 * `initialVelocity` and impulses are dropped.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Scene.h"

namespace wb {

namespace {
btRigidBody* bodyOf(void* handle) {
  return static_cast<btRigidBody*>(handle);
}
}  // namespace

void RigidBody::OnEnable() {
  if (PhysicsWorld* w = scene().physics()) w->refreshBody(object());
}

void RigidBody::OnDisable() {
  if (PhysicsWorld* w = scene().physics()) w->refreshBody(object());
}

Vec3 RigidBody::velocity() const {
  if (!handle) return initialVelocity;
  const btVector3& v = bodyOf(handle)->getLinearVelocity();
  return {v.x(), v.y(), v.z()};
}

void RigidBody::setVelocity(Vec3 v) {
  if (!handle) {
    initialVelocity = v;
    return;
  }
  // Bullet does not integrate a sleeping body, so without waking it the new velocity would not
  // move it.
  bodyOf(handle)->activate(true);
  bodyOf(handle)->setLinearVelocity({v.x, v.y, v.z});
}

Vec3 RigidBody::angularVelocity() const {
  if (!handle) return {};
  const btVector3& v = bodyOf(handle)->getAngularVelocity();
  return {v.x(), v.y(), v.z()};
}

void RigidBody::addImpulse(Vec3 impulse, Vec3 worldPoint) {
  if (!handle) return;
  btRigidBody* b = bodyOf(handle);
  b->activate(true);
  // Bullet takes the offset from the centre of mass in world axes: x = 5 on a body centred at 3
  // gives 2.
  btVector3 rel =
      btVector3(worldPoint.x, worldPoint.y, worldPoint.z) - b->getCenterOfMassPosition();
  b->applyImpulse({impulse.x, impulse.y, impulse.z}, rel);
}

void RigidBody::addImpulse(Vec3 impulse) {
  if (!handle) return;
  bodyOf(handle)->activate(true);
  bodyOf(handle)->applyCentralImpulse({impulse.x, impulse.y, impulse.z});
}

void RigidBody::sleep() {
  if (!handle) return;
  btRigidBody* b = bodyOf(handle);
  // Cleared before sleeping, so a later wake does not resume the old motion.
  b->setLinearVelocity({0, 0, 0});
  b->setAngularVelocity({0, 0, 0});
  b->setActivationState(ISLAND_SLEEPING);
}

bool RigidBody::asleep() const {
  return handle && bodyOf(handle)->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace wb
