#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Math.h"

namespace wb {

// Shakes the main camera while `shouldShake` is set: each frame the camera sits at its rest
// position plus a random point within `power` (local units of the camera's parent), and
// `duration` runs down by `slowDownAmount` per second of game time. When it runs out the shake
// stops, the camera returns to rest and `duration` is restored. Only the scene starts a shake.
class CameraShake : public Behaviour {
 public:
  float power = 0.7f;
  float duration = 1.0f;
  SceneObject* cam = nullptr;
  float slowDownAmount = 0;
  bool shouldShake = false;
  Vec3 startPosition;
  float initialDuration = 0;
  static inline InstanceSlot<CameraShake> instance;

  CameraShake() { instance.set(this); }
  const char* className() const override { return "CameraShake"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;
};

}  // namespace wb
