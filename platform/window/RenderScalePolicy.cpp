/*
 * Turns the renderer kind, core count and drawable size into a default scene scale, then lets
 * explicit choices override it. The inputs are passed in, so the choice itself needs no GL
 * context.
 */
#include "platform/window/RenderScalePolicy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace wb {

float RenderScalePolicy::deviceDefault(bool softwareRasterizer, int cores, Vec2 drawable) {
  const float pixels = drawable.x * drawable.y;
  if (!softwareRasterizer || pixels <= 0) return 1;
  const float budget = kSoftwarePixelsPerCore * static_cast<float>(std::max(cores, 1));
  // With 4 cores at 1280 x 720 the budget is 920000 of 921600 pixels; less the stretch, the share
  // is about 0.498, its root 0.706, and the scale 0.70.
  if (budget >= pixels) return 1;
  // The scene's pixels grow with the square of the scale, the stretch's are the screen's; the
  // steps round down, into the budget.
  const float share = std::max(0.0f, budget / pixels - kStretchCost);
  // The small addition keeps a quotient that rounding left just under a whole step from losing
  // that step.
  const float steps = std::floor(std::sqrt(share) / kScaleStep + 1e-3f);
  return std::max(kLowestScale, steps * kScaleStep);
}

float RenderScalePolicy::choose(std::optional<float> commandLine,
                                const AppServices::Graphics& player, float deviceDefault) {
  if (commandLine) return *commandLine;
  return player.renderScaleAuto ? deviceDefault : player.renderScale;
}

bool RenderScalePolicy::isSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

int RenderScalePolicy::usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Affinity counts only the processors this process may use, so one pinned to 2 of 16 is budgeted
  // for 2.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace wb
