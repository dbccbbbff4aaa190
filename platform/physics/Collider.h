#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

enum class ColliderShape { Box, Sphere, Capsule };

// A collision shape on an object, centred at `center` in local space. Triggers report entries
// to the behaviours of their object (OnTriggerEnter with the entering collider) instead of
// blocking. Sizes are before the object's scale, which is read when the collider is enabled.
// Without a RigidBody on its object a collider is static: it follows its object's placement
// but is never pushed.
class Collider final : public Component {
 public:
  ColliderShape shape = ColliderShape::Box;
  Vec3 center;
  Vec3 size{1, 1, 1};   // box
  float radius = 0.5f;  // sphere, capsule
  float height = 2;     // capsule, total along local Y
  bool isTrigger = false;

  void OnEnable() override;
  void OnDisable() override;

  // The physics world's handle while registered; opaque to everyone else.
  void* handle = nullptr;
};

}  // namespace wb
