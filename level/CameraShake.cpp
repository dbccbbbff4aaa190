/*
 * Start records the camera's rest position and the full duration. Update offsets from that rest
 * position, not from the last frame's, so the shake cannot drift, and restores both at the end.
 */
#include "level/CameraShake.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace wb {

void CameraShake::reflect(Reflection& r) {
  WB_FIELD(r, power);
  WB_FIELD(r, duration);
  WB_REF(r, cam);
  WB_FIELD(r, slowDownAmount);
  WB_FIELD(r, shouldShake);
  WB_FIELD(r, initialDuration);
}

void CameraShake::Start() {
  for (Camera* c : scene().findAll<Camera>())
    if (c->isMain) {
      cam = &c->object();
      break;
    }
  if (!cam) log().line("CameraShake on \"" + object().name() + "\": the scene has no main camera");
  if (cam) startPosition = cam->localPosition;
  initialDuration = duration;
}

void CameraShake::Update() {
  if (!shouldShake || !cam) return;
  if (duration > 0) {
    cam->localPosition = startPosition + random().insideUnitSphere() * power;
    // A duration of 1 with slowDownAmount 2 lasts half a game second; with 0 the duration does not
    // fall.
    duration -= static_cast<float>(time().deltaTime) * slowDownAmount;
  } else {
    shouldShake = false;
    duration = initialDuration;
    cam->localPosition = startPosition;
  }
}

}  // namespace wb
