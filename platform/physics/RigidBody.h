#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// Makes an object move under physics. Kinematic bodies follow their object's placement and
// push others; dynamic ones are moved by the simulation. Mass in kilograms.
class RigidBody : public Component {
 public:
  float mass = 1;
  bool isKinematic = false;
  bool freezeRotation = false;
  bool useGravity = true;
  Vec3 velocity;
};

}  // namespace wb
