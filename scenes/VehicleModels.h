#pragma once

#include <array>
#include <string>

#include "platform/runtime/Math.h"

namespace wb {

class RaycastVehicle;
class Scene;
class SceneObject;
class VehicleControls;
struct VehicleSpec;

// The garage's vehicles built from primitives, the same model in the showroom and on the road.
// A model's origin sits 0.2 m above its wheels' centres at rest, so a model placed at
// restHeight() stands on the ground; the body is the car's box, under a tinted glass cabin
// with a roof, bumpers and lights, on four wheels that show their roll.
namespace vehiclemodel {

struct Model {
  SceneObject* root = nullptr;
  std::array<SceneObject*, 4> wheels{};  // front left, front right, rear left, rear right
  std::array<Vec3, 4> connections{};     // where each suspension starts, in the car's space
};

// The height of a model's origin over flat ground when it stands still on its springs.
float restHeight(const VehicleSpec& spec);

Model build(Scene& scene, SceneObject* parent, const std::string& name, const VehicleSpec& spec);

// Makes a model drive: a box collider for the body, a rigid body of the spec's mass and a
// raycast vehicle whose wheels are the model's, steered at the front and driven as the spec
// says, taking its pedals from `controls`.
RaycastVehicle& makeDrivable(Model& model, const VehicleSpec& spec, VehicleControls& controls);

}  // namespace vehiclemodel
}  // namespace wb
