#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class Slider;
class Camera;

// Draws its object's Slider as a small bar floating in the world, turned to face the main
// camera: `fill` is scaled along X to the slider's share and anchored at the bar's left end.
// Width in metres.
class HealthBarView : public Behaviour {
 public:
  const char* className() const override { return "HealthBarView"; }
  void Update() override;

  Slider* slider = nullptr;
  SceneObject* fill = nullptr;
  float width = 0.6f;

 private:
  Camera* camera_ = nullptr;
};

}  // namespace wb
