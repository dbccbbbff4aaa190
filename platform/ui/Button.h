#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

class Image;

// A tappable control. A tap that goes down and up on the same interactable button runs its
// click list in order. The target image is tinted by state (normal, pressed, disabled).
class Button final : public Component {
 public:
  bool interactable = true;
  Image* targetGraphic = nullptr;
  std::vector<std::function<void()>> onClick;
  Color normalTint{1, 1, 1, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.6f};
  bool pressed = false;  // held down by a pointer right now

  void click() {
    auto handlers = onClick;  // a handler may change the list
    for (auto& h : handlers) h();
  }
  Color currentTint() const {
    return !interactable ? disabledTint : pressed ? pressedTint : normalTint;
  }

  std::optional<FieldValue> property(std::string_view name) const override {
    if (name == "interactable") return interactable;
    return std::nullopt;
  }
  bool setProperty(std::string_view name, const FieldValue& v) override {
    if (name != "interactable" || !std::holds_alternative<bool>(v)) return false;
    interactable = std::get<bool>(v);
    return true;
  }
};

}  // namespace wb
