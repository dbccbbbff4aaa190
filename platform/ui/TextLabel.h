#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

enum class TextAlign { Left, Center, Right };

// A text label, drawn with the shipped TrueType font at `fontSize` reference units.
class TextLabel final : public Component {
 public:
  std::string text;
  float fontSize = 40;
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool raycastTarget = false;

  std::optional<FieldValue> property(std::string_view name) const override {
    if (name == "text") return text;
    return std::nullopt;
  }
  bool setProperty(std::string_view name, const FieldValue& v) override {
    if (name != "text" || !std::holds_alternative<std::string>(v)) return false;
    text = std::get<std::string>(v);
    return true;
  }
};

}  // namespace wb
