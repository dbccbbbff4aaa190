#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class PlayerControls;
class TextLabel;

// The use action: aim at an object tagged "Usable" within `reach` metres and press and release
// the use control on that same object; the kit then makes the use report with it. A press held
// longer than `maxHoldSeconds` (real seconds) does not count.
class PlayerUse : public Behaviour {
 public:
  const char* className() const override { return "PlayerUse"; }
  void reflect(Reflection& r) override;
  void Update() override;

  SceneObject* aimFrom = nullptr;  // the camera's object
  PlayerControls* controls = nullptr;
  TextLabel* prompt = nullptr;
  float reach = 3;
  float maxHoldSeconds = 1;

  // The usable object under the crosshair, or nullptr.
  SceneObject* aimedObject() const;

 private:
  SceneObject* pressedOn_ = nullptr;
  double pressedAt_ = 0;
};

}  // namespace wb
