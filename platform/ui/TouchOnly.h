#pragma once

#include <vector>

#include "platform/runtime/Component.h"

namespace wb {

// Keeps on-screen touch controls out of the way of a mouse player: its objects are shown only
// once the screen has been touched (or the device has no mouse), and stay shown from then on.
// The first touch shows them at once, so the finger that made it lands on them. While this
// component's own object is inactive it leaves them as they are.
class TouchOnly : public Component {
 public:
  explicit TouchOnly(std::vector<SceneObject*> shown) : shown_(std::move(shown)) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void show(bool visible);
  std::vector<SceneObject*> shown_;
  int listener_ = -1;
};

}  // namespace wb
