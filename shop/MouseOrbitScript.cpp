/*
 * Turns pointer drags into a smoothed orbit around a target. Start takes yaw and pitch from the
 * object's present rotation and hooks into the scene's pointer relay, whose callbacks do no
 * turning and only switch isDrag. Update reads the mouse axes while that flag is set, works out
 * the ideal pose in `rotation` and `position`, and moves the object part of the way there.
 */
#include "shop/MouseOrbitScript.h"

#include <algorithm>
#include <cmath>

#include "foundation/SceneChecks.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/PointerEventRelay.h"

namespace wb {
namespace {

// Pointer movement turns the view by this many degrees per unit and unit of speed.
constexpr float kPointerGain = 0.02f;

// An editor reports Euler angles in 0..360; ours come in -180..180.
float toEditorDegrees(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here, while 390 becomes 30.
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Normalised linear blend along the shorter arc.
Quat nlerp(Quat a, Quat b, float t) {
  // A quaternion and its negation are the same rotation. A negative dot product means the two lie
  // on opposite sides, and blending them unflipped would take the long way round.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
              a.w + (b.w - a.w) * t}
      .normalized();
}

}  // namespace

void MouseOrbitScript::reflect(Reflection& r) {
  WB_REF(r, target);
  WB_FIELD(r, distance);
  WB_FIELD(r, lerpSpeed);
  WB_FIELD(r, xSpeed);
  WB_FIELD(r, ySpeed);
  WB_FIELD(r, yMinLimit);
  WB_FIELD(r, yMaxLimit);
  WB_FIELD(r, isDrag);
  WB_FIELD(r, rotation);
  WB_FIELD(r, position);
  WB_FIELD(r, x);
  WB_FIELD(r, y);
  WB_OP(r, HandleDragEvent);
  // The handlers ignore their event, so an empty one is enough when they are run by name.
  r.op("OnPointerDrag", [this] { OnPointerDrag({}); });
  r.op("OnEndDrag", [this] { OnEndDrag({}); });
}

void MouseOrbitScript::Awake() {
  reportUnsetReferences(*this);
}

void MouseOrbitScript::Start() {
  Vec3 angles = object().rotation().eulerAngles();
  x = toEditorDegrees(angles.y);
  y = toEditorDegrees(angles.x);
  HandleDragEvent();
  // Keeps physics from turning the object, since Update sets its rotation itself.
  if (auto* body = object().get<RigidBody>()) body->freezeRotation = true;
  engine().setTimeScale(1);
}

void MouseOrbitScript::HandleDragEvent() {
  auto* relay = scene().findFirst<PointerEventRelay>(true);
  if (!relay) {
    log().line("MouseOrbitScript: no pointer-event relay in the scene; dragging is off");
    return;
  }
  // Appended after whatever the relay already calls, which keeps running.
  auto drag = std::move(relay->onDrag);
  relay->onDrag = [this, drag](const PointerEvent& e) {
    if (drag) drag(e);
    OnPointerDrag(e);
  };
  auto endDrag = std::move(relay->onPointerUp);
  // Any pointer release ends the turning, whether or not a drag came before it.
  relay->onPointerUp = [this, endDrag](const PointerEvent& e) {
    if (endDrag) endDrag(e);
    isDrag = false;
  };
}

void MouseOrbitScript::OnPointerDrag(const PointerEvent&) {
  log().line("Drag");
  isDrag = true;
}

void MouseOrbitScript::OnEndDrag(const PointerEvent&) {
  isDrag = false;
}

float MouseOrbitScript::ClampAngle(float angle, float min, float max) {
  // With the default limits, 400 folds to 40 and is kept, while -400 folds to -40 and is then
  // clamped to -20.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return std::clamp(angle, min, max);
}

void MouseOrbitScript::Update() {
  if (isDrag) {
    // At the default speeds one unit of axis movement gives 250 x 0.02 = 5 degrees of yaw and 120
    // x 0.02 = 2.4 degrees of pitch.
    x += input().axis("Mouse X") * xSpeed * kPointerGain;
    y -= input().axis("Mouse Y") * ySpeed * kPointerGain;
  }
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  rotation = Quat::euler(y, x, 0);
  if (!target) return;
  // Steps back from the target along the view direction, so the target stays in the centre once
  // the easing has caught up.
  position = rotation * Vec3{0, 0, -distance} + target->position();
  // At the default speed, 60 frames a second give 0.25 of the remaining way. The upper bound stops
  // a long frame from overshooting the orbit point.
  float t = std::clamp(lerpSpeed * static_cast<float>(time().deltaTime), 0.0f, 1.0f);
  object().setRotation(nlerp(object().rotation(), rotation, t));
  object().setPosition(Vec3::lerp(object().position(), position, t));
}

}  // namespace wb
