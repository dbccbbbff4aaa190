#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

enum class ColliderShape { Box, Sphere, Capsule };

// A collision shape on an object, centred at `center` in local space. Triggers report entries
// to the behaviours of their object (OnTriggerEnter with the entering collider) instead of
// blocking. Sizes are before the object's scale.
class Collider : public Component {
 public:
  ColliderShape shape = ColliderShape::Box;
  Vec3 center;
  Vec3 size{1, 1, 1};   // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule, along local Y
  bool isTrigger = false;
};

}  // namespace wb
