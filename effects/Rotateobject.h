#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// Spins its object about its own vertical axis at `speed` degrees per second of game time,
// after a random start heading of 0 to 360 degrees on the first frame. Frozen game time
// stops the turning.
class Rotateobject : public Behaviour {
 public:
  float speed = 0;

  const char* className() const override { return "Rotateobject"; }
  void reflect(Reflection& r) override { WB_FIELD(r, speed); }
  void Start() override;
  void Update() override;

 private:
  void turn(float degrees);
};

}  // namespace wb
