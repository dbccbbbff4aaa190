#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace wb {

class KeyBindings;
class TextLabel;

// A label that names the controls of the device the player used last: one text for touch, one
// for keyboard and mouse, one for a controller. In them "{Reload}" stands for the key bound to
// that action and "{pad:Reload}" for its controller button, so a rebound key shows at once.
class DevicePrompt : public Behaviour {
 public:
  TextLabel* label = nullptr;
  std::string touchText, keyboardText, padText;

  const char* className() const override { return "DevicePrompt"; }
  void reflect(Reflection& r) override;
  void OnEnable() override { Update(); }
  void Update() override;

  // `text` with its action names replaced by key or button captions; unknown names stay.
  static std::string format(const std::string& text, const KeyBindings& bindings);
};

}  // namespace wb
