#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

// A health-bar behaviour kept for scene data; its steps do nothing and nothing uses it.
class HealthSlider : public Behaviour {
 public:
  const char* className() const override { return "HealthSlider"; }
};

}  // namespace wb
