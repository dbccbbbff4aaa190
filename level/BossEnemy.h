#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// Marks a boss enemy. Kept for scene data; nothing in the game looks for it.
class BossEnemy : public Behaviour {
 public:
  const char* className() const override { return "BossEnemy"; }
};

}  // namespace wb
