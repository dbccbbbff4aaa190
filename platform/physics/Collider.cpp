/*
 * Keeps the collider registered with its scene's physics world while enabled; without a world,
 * nothing is registered.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Scene.h"

namespace wb {

void Collider::OnEnable() {
  if (PhysicsWorld* w = scene().physics()) w->addCollider(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = scene().physics()) w->removeCollider(*this);
}

}  // namespace wb
