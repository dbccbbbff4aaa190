/*
 * Refreshes the speed label on every update from the vehicle component on the run's Loader object.
 */
#include "vehiclerun/Speedometer.h"

#include <cmath>

#include "foundation/SceneChecks.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/RaycastVehicle.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {

void Speedometer::reflect(Reflection& r) {
  WB_REF(r, run);
  WB_REF(r, speedText);
}

std::string Speedometer::kmhText(float metresPerSecond) {
  // The sign goes before scaling and rounding: -10 m/s becomes 36.
  return std::to_string(static_cast<int>(std::lround(std::fabs(metresPerSecond) * 3.6f)));
}

void Speedometer::Awake() {
  reportUnsetReferences(*this);
}

void Speedometer::Update() {
  if (!speedText || !run || !run->Loader) return;
  const auto* vehicle = run->Loader->get<RaycastVehicle>();
  // Without a vehicle component the label reads "0" instead of keeping its last value.
  speedText->text = kmhText(vehicle ? vehicle->forwardSpeed() : 0);
}

}  // namespace wb
