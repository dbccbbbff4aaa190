/*
 * Holds no route of its own: the count and order come straight from the object's children.
 */
#include "platform/kit/WaypointGroup.h"

#include "platform/runtime/SceneObject.h"

namespace wb {

std::size_t WaypointGroup::count() const {
  return object().childCount();
}

SceneObject* WaypointGroup::waypoint(std::size_t index) const {
  return object().child(index);
}

}  // namespace wb
