#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// Makes an object move under physics, using the first collider on its object as its shape.
// Kinematic bodies follow their object's placement and push others; dynamic ones are moved by
// the simulation. Mass in kilograms, velocities in metres (and radians) per second. Settings
// are read when the body is enabled.
class RigidBody final : public Component {
 public:
  float mass = 1;
  bool isKinematic = false;
  bool freezeRotation = false;
  bool useGravity = true;
  float linearDamping = 0.05f;
  float angularDamping = 0.1f;
  // Starting velocity; velocity() reads the live one.
  Vec3 initialVelocity;

  void OnEnable() override;
  void OnDisable() override;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  // An instantaneous push (newton-seconds) at a world point.
  void addImpulse(Vec3 impulse, Vec3 worldPoint);
  void addImpulse(Vec3 impulse);
  // A body at rest can be put to sleep: it costs nothing until something pushes it (a shot, a
  // moving body) and then wakes.
  void sleep();
  bool asleep() const;

  // The physics world's handle while simulated; opaque to everyone else.
  void* handle = nullptr;
};

}  // namespace wb
