#pragma once

#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SpriteBatch;

// Draws every active canvas of a scene in UiLayout's order: images (colour or sprite, rounded
// corners, fill amount, tinted by the button that targets them), sliders (track, fill by the
// normalized value, a knob when interactable) and text labels at their on-screen pixel size.
// Rounded panels and buttons get a soft drop shadow, so the screens read as cards.
class UiRenderer {
 public:
  static void draw(const Scene& scene, Vec2 screen, SpriteBatch& batch);
};

}  // namespace wb
