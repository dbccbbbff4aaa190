#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class Canvas;

// The heal button sits on the level's own canvas, under its pause panel, not on the touch
// controls' one; so it follows that canvas itself: at the place the player gave it in the
// layout, at the controls' size, on the other side when the controls are mirrored for a
// left-handed player. Its hint lies beside it, toward the middle of the screen.
class HealButtonPlacement : public Behaviour {
 public:
  SceneObject* button = nullptr;
  SceneObject* hint = nullptr;
  Canvas* controls = nullptr;

  const char* className() const override { return "HealButtonPlacement"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void Update() override;

  // Places it anew from the stored layout (after the layout editor closes).
  void Place();

 private:
  float placedSize_ = 0;
  bool placedMirrored_ = false;
};

}  // namespace wb
