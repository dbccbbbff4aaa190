/*
 * Hands the joint to the scene's physics world while enabled; without a world, nothing happens.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Scene.h"

namespace wb {

void Joint::OnEnable() {
  if (PhysicsWorld* w = scene().physics()) w->addJoint(*this);
}

void Joint::OnDisable() {
  if (PhysicsWorld* w = scene().physics()) w->removeJoint(*this);
}

}  // namespace wb
