#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class RigidBody;
class SceneObject;
class VehicleControls;

// How a vehicle drives. Forces in newtons per driven wheel, brakes as the most a wheel may
// resist in one 1/60 s physics step (newton-seconds), angles in degrees, lengths in metres,
// speeds in metres per second, suspension as Bullet's raycast vehicle takes it.
struct VehicleTuning {
  float engineForce = 1800;
  float reverseForce = 900;
  float brakeForce = 45;
  float handBrakeForce = 70;
  float rollingBrake = 1.5f;  // applied while no pedal is pressed, so a car coasts to a stop
  float topSpeed = 32;
  float maxSteer = 34;         // at a standstill
  float steerAtTopSpeed = 10;  // steering narrows with speed so a fast car does not spin
  float steerRate = 3.5f;      // full lock per second toward the wanted angle
  float wheelRadius = 0.42f;
  float wheelWidth = 0.3f;
  float suspensionRest = 0.35f;
  float suspensionStiffness = 38;
  float suspensionCompression = 2.4f;
  float suspensionDamping = 3.6f;
  float maxSuspensionTravelCm = 35;
  float maxSuspensionForce = 40000;
  float frictionSlip = 2.2f;
  float rollInfluence = 0.08f;
};

// One wheel: where its suspension starts in the chassis' own space, whether it steers and
// whether the engine drives it, and the object drawn as the wheel (placed at the wheel's pose
// every frame, steering and rolling included).
struct VehicleWheel {
  Vec3 connection;
  bool steered = false;
  bool driven = true;
  SceneObject* visual = nullptr;
};

// A car on Bullet's raycast vehicle: the chassis is the RigidBody on this object (its first
// collider is the body), each wheel is a ray with a spring, and the pedals come from
// `controls`. Pressing against the direction of travel brakes first and reverses once the car
// has nearly stopped. The vehicle follows its body: when the body is rebuilt (made kinematic,
// switched off and on) the vehicle is remade for the new body, or rests while there is none.
// Axes: +Z forward, +Y up, +X right.
class RaycastVehicle : public Behaviour {
 public:
  RaycastVehicle();
  ~RaycastVehicle() override;

  VehicleTuning tuning;
  std::vector<VehicleWheel> wheels;
  VehicleControls* controls = nullptr;

  const char* className() const override { return "RaycastVehicle"; }
  void reflect(Reflection& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // For scenarios: "position.x", "position.y", "position.z" (world metres), "yaw" (degrees,
  // 0 along +Z, 90 along +X), "speed" (forward, m/s) and "wheelsOnGround".
  std::optional<FieldValue> property(std::string_view name) const override;

  // Speed along the car's forward axis (negative when reversing).
  float forwardSpeed() const;
  float steeringAngle() const { return steer_; }
  int wheelsOnGround() const;
  bool simulated() const;

 private:
  struct Parts;
  void rebuildIfBodyChanged();
  void destroyParts();
  void applyControls();
  void placeWheelVisuals();

  std::unique_ptr<Parts> parts_;
  float steer_ = 0;  // degrees, positive to the right
  bool warnedNoWorld_ = false;
};

}  // namespace wb
