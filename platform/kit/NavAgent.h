#pragma once

#include <vector>

#include "platform/runtime/Math.h"

namespace wb {

class NavGrid;

// Finds the way on a NavGrid toward a goal that may move: straight at the goal while the line
// to it is clear, else along the corners of a path, planned again once the goal has moved more
// than a metre from where the path leads. One per walker. Metres.
class NavAgent {
 public:
  // The point to walk toward now on the way from `from` to `goal`: the goal itself when there
  // is no grid or no way at all.
  Vec3 steer(const NavGrid* grid, Vec3 from, Vec3 goal);

 private:
  void plan(const NavGrid& grid, Vec3 from, Vec3 goal);

  std::vector<Vec3> corners_;
  Vec3 plannedGoal_;
  bool planned_ = false;
};

}  // namespace wb
