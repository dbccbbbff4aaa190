#pragma once

#include "platform/runtime/Component.h"

namespace wb {

// Marks a camera other than the player's eyes that follows the field-of-view setting, `offset`
// degrees from the chosen angle (the vehicle run's chase view sits a little narrower).
class ViewAngleCamera final : public Component {
 public:
  float offset = 0;
};

}  // namespace wb
