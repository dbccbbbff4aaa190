#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

struct PointerEvent;

// A showroom camera that circles `target` at `distance` metres while the player drags across
// the scene's pointer-event relay, and eases toward its orbit point every frame: each frame it
// covers the fraction lerpSpeed x frame time (at most 1) of the remaining way. Angles are in
// degrees: yaw `x` about the vertical axis grows without bound, pitch `y` stays within
// yMinLimit..yMaxLimit. Pointer movement is scaled by a fixed 0.02, not by the frame time, so
// a drag turns the same amount whatever the frame rate. Its first frame also restores normal
// game speed, since the shop may be entered from a frozen screen.
class MouseOrbitScript : public Behaviour {
 public:
  SceneObject* target = nullptr;
  float distance = 10.0f;
  float lerpSpeed = 15.0f;
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  bool isDrag = false;
  Quat rotation{0, 0, 0, 0};
  Vec3 position;

  const char* className() const override { return "MouseOrbitScript"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void HandleDragEvent();
  void OnPointerDrag(const PointerEvent& eventData);
  void OnEndDrag(const PointerEvent& eventData);

 private:
  // Folds at most once by 360 in each direction, then clamps to min..max.
  static float ClampAngle(float angle, float min, float max);

  float x = 0;
  float y = 0;
};

}  // namespace wb
