#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// The driver's intent for this frame, gathered from the keyboard through the walking keys'
// bindings (by default W or Up throttle, S or Down brake then reverse, A/D or Left/Right
// steer, the jump key, Space, hand brake), from a controller (right trigger throttle, left
// trigger brake then reverse, left stick steer, A hand brake) and from the on-screen pedals
// and steering buttons, which hold their state between pointer down and pointer up. Throttle
// and steer run from -1 to 1 (steer positive to the right); keys and on-screen controls add
// and are clamped.
class VehicleControls : public Behaviour {
 public:
  enum class Pedal { Throttle, Reverse, Left, Right, Brake };

  bool inputEnabled = true;

  const char* className() const override { return "VehicleControls"; }
  void reflect(Reflection& r) override;
  void Update() override;
  void OnDisable() override { releaseAll(); }

  float throttle() const;
  float steer() const;
  bool brake() const;

  // On-screen controls.
  void setHeld(Pedal pedal, bool held);
  void releaseAll();

 private:
  bool held(Pedal pedal) const { return held_[static_cast<int>(pedal)]; }
  bool held_[5] = {};
};

}  // namespace wb
