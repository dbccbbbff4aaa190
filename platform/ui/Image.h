#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Sprite.h"

namespace wb {

// A coloured or sprite-filled rectangle with optional rounded corners. When it is a raycast
// target it takes pointer input, so a panel over a button blocks taps on it.
class Image final : public Component {
 public:
  Color color;
  Sprite sprite;
  float cornerRadius = 0;  // reference units
  float fillAmount = 1;    // horizontal fill from the left, 0 to 1
  float rotation = 0;      // degrees clockwise on screen about the centre; sprites only
  bool raycastTarget = true;

  std::optional<FieldValue> property(std::string_view name) const override {
    if (name == "alpha") return static_cast<double>(color.a);
    if (name == "sprite") return sprite.name;
    return std::nullopt;
  }
};

}  // namespace wb
