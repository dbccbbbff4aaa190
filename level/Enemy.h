#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// Marks one live enemy: its presence on an active object is what the enemy counter counts.
// It sits on the enemy's living body, so a dead enemy stops counting when the body falls.
class Enemy final : public Behaviour {
 public:
  const char* className() const override { return "Enemy"; }
};

}  // namespace wb
