#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class GamePlayScript;

// A chase view behind the run's vehicle. The camera swings round to the car's heading at
// `turnRate` (per second, exponential) so it looks where the car goes without copying every
// wobble, stands `distance` metres behind and `height` metres above the car and looks at a
// point `lookHeight` above it. It places itself in world space, so it may hang under the run's
// follower object.
class ChaseCamera : public Behaviour {
 public:
  GamePlayScript* run = nullptr;
  float distance = 8;
  float height = 3.4f;
  float lookHeight = 1.1f;
  float turnRate = 3.5f;

  const char* className() const override { return "ChaseCamera"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Update() override;

  // The yaw in degrees of a forward vector (0 along +Z, 90 along +X).
  static float yawOf(float x, float z);
  // One easing step from `current` toward `wanted` by the fraction `t`, the short way round.
  static float easeAngle(float current, float wanted, float t);

 private:
  bool placed_ = false;
  float yaw_ = 0;
};

}  // namespace wb
