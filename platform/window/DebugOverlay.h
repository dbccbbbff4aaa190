#pragma once

#include <string>
#include <vector>

namespace wb {

class Scene;

// The F3 overlay's text: frame time and rate, then each live behaviour of the scene with its
// registered fields (references show the object they point at and whether it is active).
// Fields are packed several to a line; the list stops at `maxLines` with a count of the rest.
class DebugOverlay {
 public:
  static std::vector<std::string> lines(const Scene& scene, double frameMilliseconds, double fps,
                                        std::size_t maxLines = 40);
};

}  // namespace wb
