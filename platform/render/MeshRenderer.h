#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace wb {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };

// Draws a unit primitive (1 m box, 1 m diameter sphere, 2 m capsule, 2 m cylinder, 10 m plane)
// scaled by the object's placement. Materials may be shared between renderers.
class MeshRenderer : public Component {
 public:
  Primitive primitive = Primitive::Box;
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bool castShadow = true;
};

}  // namespace wb
