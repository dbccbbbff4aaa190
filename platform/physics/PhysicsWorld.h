#pragma once

namespace wb {

// The physics of one scene. The engine steps it once per frame with the frame's game time,
// before Start and Update; trigger entries are delivered from inside step().
class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void step(double gameDeltaTime) = 0;
};

}  // namespace wb
