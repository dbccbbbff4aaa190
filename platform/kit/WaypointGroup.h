#pragma once

#include "platform/runtime/Component.h"

namespace wb {

// A route for enemies: the children of its object are the waypoints, walked in order and
// round again from the first.
class WaypointGroup : public Component {
 public:
  std::size_t count() const;
  SceneObject* waypoint(std::size_t index) const;
};

}  // namespace wb
