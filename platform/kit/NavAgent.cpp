#include "platform/kit/NavAgent.h"

#include "platform/kit/NavGrid.h"

namespace wb {
namespace {

constexpr float kReplanDistance = 1.0f;
constexpr float kCornerReach = 0.3f;

float flatDistance(Vec3 a, Vec3 b) {
  return Vec3::distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace

void NavAgent::plan(const NavGrid& grid, Vec3 from, Vec3 goal) {
  corners_ = grid.findPath(from, goal);
  plannedGoal_ = goal;
  planned_ = true;
}

Vec3 NavAgent::steer(const NavGrid* grid, Vec3 from, Vec3 goal) {
  if (!grid) return goal;
  // Pushed into a cover's margin: step back onto free ground first.
  if (!grid->walkable(from)) {
    planned_ = false;
    auto out = grid->nearestWalkable(from);
    return out ? *out : goal;
  }
  const auto reachable = grid->walkable(goal) ? goal : grid->nearestWalkable(goal);
  if (!reachable) return goal;
  if (grid->clearLine(from, *reachable)) {
    planned_ = false;
    return *reachable;
  }
  if (!planned_ || flatDistance(goal, plannedGoal_) > kReplanDistance) plan(*grid, from, goal);
  if (corners_.empty()) return goal;  // no way there: the goal is as good as any
  while (corners_.size() > 1 && flatDistance(from, corners_.front()) < kCornerReach)
    corners_.erase(corners_.begin());
  // Cut ahead to a later corner already in a clear line; lost the line to the next: plan again.
  while (corners_.size() > 1 && grid->clearLine(from, corners_[1]))
    corners_.erase(corners_.begin());
  if (!grid->clearLine(from, corners_.front())) {
    plan(*grid, from, goal);
    if (corners_.empty()) return goal;
  }
  return corners_.front();
}

}  // namespace wb
