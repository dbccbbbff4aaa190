#include "platform/vehicle/VehicleControls.h"

#include <algorithm>

#include "platform/runtime/Input.h"

namespace wb {

void VehicleControls::reflect(Reflection& r) {
  WB_FIELD(r, inputEnabled);
  WB_OP(r, releaseAll);
}

float VehicleControls::throttle() const {
  if (!inputEnabled) return 0;
  const Input& in = input();
  float t = 0;
  if (in.held(Key::W) || in.held(Key::Up) || held(Pedal::Throttle)) t += 1;
  if (in.held(Key::S) || in.held(Key::Down) || held(Pedal::Reverse)) t -= 1;
  return std::clamp(t, -1.0f, 1.0f);
}

float VehicleControls::steer() const {
  if (!inputEnabled) return 0;
  const Input& in = input();
  float s = 0;
  if (in.held(Key::D) || in.held(Key::Right) || held(Pedal::Right)) s += 1;
  if (in.held(Key::A) || in.held(Key::Left) || held(Pedal::Left)) s -= 1;
  return std::clamp(s, -1.0f, 1.0f);
}

bool VehicleControls::brake() const {
  return inputEnabled && (input().held(Key::Space) || held(Pedal::Brake));
}

void VehicleControls::setHeld(Pedal pedal, bool isHeld) {
  held_[static_cast<int>(pedal)] = isHeld;
}

void VehicleControls::releaseAll() {
  std::fill(std::begin(held_), std::end(held_), false);
}

}  // namespace wb
