#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Input.h"

namespace wb {

class Button;

// A keyboard key for an on-screen button, for desktop and controller players of a touch
// layout: a press of `key`, or of `action`'s bound key or controller button when an action is
// set, clicks `button` exactly when a tap on the button's centre would, so a hidden, disabled
// or covered button (under a dialog or the pause panel) ignores the key as it ignores taps.
class KeyShortcut : public Behaviour {
 public:
  Key key = Key::Unknown;
  Action action = Action::Count;
  Button* button = nullptr;

  const char* className() const override { return "KeyShortcut"; }
  void Update() override;
};

}  // namespace wb
