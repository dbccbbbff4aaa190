/*
 * Turns raw controller reports into held state, one-frame press and release edges, and cleaned-up
 * stick vectors. The button and axis setters write shared arrays, which the header's queries read
 * until endFrame drops the edges. Trigger axes feed the same button path as real buttons, so both
 * obey one edge rule.
 */
#include "platform/runtime/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

// Indexed by the enum value, so the order must match PadButton exactly.
constexpr std::array<const char*, static_cast<std::size_t>(PadButton::Count)> kButtonNames{
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
    "LeftTrigger",
    "RightTrigger"};

constexpr std::array<const char*, static_cast<std::size_t>(PadAxis::Count)> kAxisNames{
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

}  // namespace

PadButton padButtonFromName(const std::string& name) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i)
    if (name == kButtonNames[i]) return static_cast<PadButton>(i);
  return PadButton::Count;
}

std::string padButtonName(PadButton button) {
  return button == PadButton::Count ? "Unknown" : kButtonNames[static_cast<std::size_t>(button)];
}

PadAxis padAxisFromName(const std::string& name) {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i)
    if (name == kAxisNames[i]) return static_cast<PadAxis>(i);
  return PadAxis::Count;
}

void Gamepad::setConnected(bool connected) {
  // Going through releaseAll leaves release edges, so a button held at unplugging is still seen
  // going up.
  if (!connected) releaseAll();
  connected_ = connected;
}

bool Gamepad::buttonDown(PadButton b) {
  // A repeated report for a held button makes no second press edge.
  if (b == PadButton::Count || held_[index(b)]) return false;
  held_[index(b)] = pressed_[index(b)] = true;
  return true;
}

bool Gamepad::buttonUp(PadButton b) {
  if (b == PadButton::Count || !held_[index(b)]) return false;
  held_[index(b)] = false;
  released_[index(b)] = true;
  return true;
}

void Gamepad::setAxis(PadAxis a, float value) {
  // std::clamp would let a NaN through into the axes.
  if (a == PadAxis::Count || std::isnan(value)) return;
  const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  axes_[static_cast<std::size_t>(a)] = value;
  if (!trigger) return;
  PadButton b = a == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger;
  // A trigger moving 0.3, 0.6, 0.8 presses its button once, at 0.6; the later report finds it
  // already held.
  if (value >= kTriggerPress)
    buttonDown(b);
  else
    buttonUp(b);
}

void Gamepad::releaseAll() {
  for (std::size_t i = 0; i < kButtons; ++i)
    if (held_[i]) buttonUp(static_cast<PadButton>(i));
  axes_.fill(0);
}

void Gamepad::endFrame() {
  pressed_.fill(false);
  released_.fill(false);
}

Vec2 Gamepad::stick(PadAxis x, PadAxis y) const {
  Vec2 v{axis(x), axis(y)};
  float len = v.length();
  // Also keeps a zero length out of the division below.
  if (len <= kStickDeadZone) return {};
  // A push of (0.6, 0) has length 0.6, so it scales to 0.4 / 0.8 = 0.5 and returns (0.5, 0). The
  // cap keeps a corner such as (1, 1) at length 1.
  float scaled = std::min(1.0f, (len - kStickDeadZone) / (1 - kStickDeadZone));
  return v * (scaled / len);
}

}  // namespace wb
