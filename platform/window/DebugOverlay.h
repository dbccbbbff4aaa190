#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace wb {

class Scene;

// The F3 overlay's text, as a compact panel that pages through the scene's behaviours: a head
// with the frame time and rate, the draw calls, the scene and how many behaviours are live,
// then one behaviour with one registered field a line (references show the object they point
// at and whether it is active), and a line naming the paging keys. A behaviour whose fields do
// not fit takes several pages. Every line passes `fits` (longer ones are cut and end in "..."),
// and a page never has more than `rows` lines, so the panel stays the size it is given.
class DebugOverlay {
 public:
  struct Frame {
    double milliseconds = 0;
    double fps = 0;
    int drawCalls = 0;
  };
  using Fits = std::function<bool(const std::string& line)>;
  static constexpr std::size_t kMinRows = 7;

  // The page to show; it wraps around at either end, and stays in range when behaviours come
  // and go.
  void nextPage() { ++page_; }
  void previousPage() { --page_; }

  std::vector<std::string> lines(const Scene& scene, const Frame& frame, const Fits& fits,
                                 std::size_t rows);

 private:
  long page_ = 0;
};

}  // namespace wb
