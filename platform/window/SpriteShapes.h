#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {

// The game's icons as signed-distance shapes by sprite name. Coordinates are the sprite's
// square from -1 to 1 with y up; distances are in the same units, negative inside. The
// renderer bakes each shape once into a distance texture and draws it crisp at any size.
class SpriteShapes {
 public:
  static const std::vector<std::string>& names();
  static bool known(const std::string& name);
  // Signed distance of a known shape at p; a large positive value for unknown names.
  static float distance(const std::string& name, Vec2 p);
  // size x size texels, row 0 at the top: 128 on the shape's edge, 255 at 1/4 unit inside,
  // 0 at 1/4 unit outside.
  static std::vector<std::uint8_t> bake(const std::string& name, int size);
};

}  // namespace wb
