#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

class RigidBody;

// Holds this object's rigid body to `connectedBody` at this object's origin (a ball socket
// with a cone limit). Swing and twist limits in degrees; 0 makes a free ball socket. The joint
// is made as soon as both bodies are simulated and goes with either of them.
class Joint : public Component {
 public:
  RigidBody* connectedBody = nullptr;
  float swingLimit = 0;
  float twistLimit = 0;

  void OnEnable() override;
  void OnDisable() override;

  void* handle = nullptr;
};

}  // namespace wb
