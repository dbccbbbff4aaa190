#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class Camera;
class Canvas;

// Keeps the first-person weapon clear of the on-screen controls whatever the screen's shape.
// The camera's vertical field of view is fixed, so a weapon held at one sideways offset sits
// further right on a narrower screen (4:3), where the controls, anchored to the right edge,
// also take a larger share of the width. Every frame this moves its object (the weapon mount,
// a child of the camera) sideways so that a grip `depth` metres ahead of the eye shows
// `gripFromRight` reference units of `canvas` left of the screen's right edge. Until the screen
// is touched the controls stay hidden (TouchOnly), so the weapon is held further right, at
// `mouseGripFromRight`, where a mouse player expects it.
class ViewModelFit : public Behaviour {
 public:
  const char* className() const override { return "ViewModelFit"; }
  void Update() override;

  // The sideways offset, in the camera's space, for a screen of `screen` pixels.
  float offsetFor(Vec2 screen) const;

  const Camera* camera = nullptr;
  const Canvas* canvas = nullptr;  // the controls' canvas
  float gripFromRight = 760;       // reference units
  float mouseGripFromRight = 520;  // reference units
  float depth = 0.34f;             // metres
};

}  // namespace wb
