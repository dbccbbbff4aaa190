/*
 * Holds a value kept within its limits and tells a listener when it really changes. Direct calls
 * and the "value" property both go through setValue, so they clamp and notify alike.
 */
#pragma once

#include <algorithm>
#include <functional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// A horizontal bar with a value between min and max (clamped). Interactable sliders follow a
// dragging pointer; bars (loading, health) are not interactable.
class Slider final : public Component {
 public:
  // Changing a limit does not clamp the value again. Set the limits first: with the default
  // maximum of 1, setValue(50) stores 1.
  float minValue = 0;
  float maxValue = 1;
  bool interactable = false;
  Color backgroundColor = Color::rgb(30, 34, 44, 0.9f);
  Color fillColor = Color::rgb(80, 200, 120);
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  void setValue(float v) {
    // std::clamp needs low <= high, so a maximum below the minimum is raised to it and the value
    // becomes minValue.
    float clamped = std::clamp(v, minValue, std::max(minValue, maxValue));
    if (clamped == value_) return;
    value_ = clamped;
    if (onValueChanged) onValueChanged(value_);
  }
  float normalized() const {
    // An empty range gives 0 rather than a division by zero.
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
  }

  std::optional<FieldValue> property(std::string_view name) const override {
    if (name == "value") return static_cast<double>(value_);
    if (name == "max") return static_cast<double>(maxValue);
    if (name == "min") return static_cast<double>(minValue);
    if (name == "interactable") return interactable;
    return std::nullopt;
  }
  bool setProperty(std::string_view name, const FieldValue& v) override {
    const double* d = std::get_if<double>(&v);
    auto i = std::get_if<std::int64_t>(&v);
    // Only numbers are accepted, so "interactable" can be read by name but not set.
    if (!d && !i) return false;
    float f = d ? static_cast<float>(*d) : static_cast<float>(*i);
    if (name == "value")
      setValue(f);
    else if (name == "max")
      maxValue = f;
    else if (name == "min")
      minValue = f;
    else
      return false;
    return true;
  }

 private:
  float value_ = 0;
};

}  // namespace wb
