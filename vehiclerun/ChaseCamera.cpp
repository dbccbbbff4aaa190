/*
 * Turns the vehicle's pose into a camera pose each frame: its forward vector becomes a yaw, the
 * yaw is eased, and eye and view direction are built from the result. Nothing happens until the
 * run has set its `Loader`.
 */
#include "vehiclerun/ChaseCamera.h"

#include <cmath>

#include "foundation/SceneChecks.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {

void ChaseCamera::reflect(Reflection& r) {
  WB_REF(r, run);
  WB_FIELD(r, distance);
  WB_FIELD(r, height);
  WB_FIELD(r, turnRate);
}

float ChaseCamera::yawOf(float x, float z) {
  return std::atan2(x, z) * kRadToDeg;
}

float ChaseCamera::easeAngle(float current, float wanted, float t) {
  // The remainder lies within -180..180, so going from 350 to 10 turns by +20, not by -340.
  float delta = std::remainder(wanted - current, 360.0f);
  return current + delta * t;
}

void ChaseCamera::Awake() {
  reportUnsetReferences(*this);
}

void ChaseCamera::Update() {
  SceneObject* car = run ? run->Loader : nullptr;
  if (!car) return;
  Vec3 fwd = car->forward();
  // A car on its side or nose keeps the last heading.
  if (fwd.x * fwd.x + fwd.z * fwd.z > 0.01f) {
    float wanted = yawOf(fwd.x, fwd.z);
    // The exponential keeps the swing equally fast at any frame rate.
    float t = 1.0f - std::exp(-turnRate * static_cast<float>(time().deltaTime));
    // The first placement takes the heading at once instead of swinging in from 0.
    yaw_ = placed_ ? easeAngle(yaw_, wanted, t) : wanted;
  }
  placed_ = true;
  Quat heading = Quat::angleAxis(yaw_, {0, 1, 0});
  Vec3 focus = car->position() + Vec3{0, lookHeight, 0};
  Vec3 eye = car->position() + heading * Vec3{0, height, -distance};
  object().setPosition(eye);
  object().setRotation(Quat::lookRotation(focus - eye));
}

}  // namespace wb
