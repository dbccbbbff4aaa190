/*
 * Merges keys, controller and on-screen pedals into throttle, steer and brake, worked out afresh
 * at each call. The one input state kept here is which on-screen pedals are held.
 */
#include "platform/vehicle/VehicleControls.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/ui/UiLayout.h"

namespace wb {

void VehicleControls::reflect(Reflection& r) {
  WB_FIELD(r, inputEnabled);
  WB_OP(r, releaseAll);
}

void VehicleControls::Update() {
  // The pedals sit at the edges; anything over the middle of the screen is a dialog or panel.
  const Vec2 screen = engine().screenSize();
  // Tests the target, not the handler, so a plain panel without a control also keeps the pad from
  // being claimed.
  if (inputEnabled && !UiLayout::hitTest(scene(), screen, screen * 0.5f).target)
    input().claimPadForPlay();
}

float VehicleControls::throttle() const {
  // The held pedals are not cleared, so one still down counts again once input is enabled.
  if (!inputEnabled) return 0;
  const Input& in = input();
  float t = 0;
  if (in.actionHeld(Action::MoveForward) || held(Pedal::Throttle)) t += 1;
  if (in.actionHeld(Action::MoveBack) || held(Pedal::Reverse)) t -= 1;
  // Forward held with the left trigger at 0.5 gives 1 - 0.5 = 0.5.
  t += in.pad().axis(PadAxis::RightTrigger) - in.pad().axis(PadAxis::LeftTrigger);
  return std::clamp(t, -1.0f, 1.0f);
}

float VehicleControls::steer() const {
  if (!inputEnabled) return 0;
  const Input& in = input();
  float s = 0;
  if (in.actionHeld(Action::MoveRight) || held(Pedal::Right)) s += 1;
  if (in.actionHeld(Action::MoveLeft) || held(Pedal::Left)) s -= 1;
  s += in.pad().leftStick().x;
  return std::clamp(s, -1.0f, 1.0f);
}

bool VehicleControls::brake() const {
  return inputEnabled && (input().actionHeld(Action::Jump) || held(Pedal::Brake));
}

void VehicleControls::setHeld(Pedal pedal, bool isHeld) {
  held_[static_cast<int>(pedal)] = isHeld;
}

// Also runs on disable, so no pedal is still held when the component comes back.
void VehicleControls::releaseAll() {
  std::fill(std::begin(held_), std::end(held_), false);
}

}  // namespace wb
