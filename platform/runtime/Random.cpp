/*
 * Draws integers, floats and points from one seeded generator, so the order of calls decides each
 * result.
 */
#include "platform/runtime/Random.h"

#include <algorithm>

namespace wb {

int Random::intRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::floatRange(float a, float b) {
  if (a > b) std::swap(a, b);
  // uniform_real_distribution is half-open; nextafter makes the upper end reachable.
  std::uniform_real_distribution<float> d(a, std::nextafter(b, b + 1.0f));
  // The widened range could round above b, so the result is capped.
  return std::min(d(gen_), b);
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    Vec3 p{floatRange(-1, 1), floatRange(-1, 1), floatRange(-1, 1)};
    // Points in the cube's corners are redrawn, which keeps the density even.
    if (p.dot(p) <= 1.0f) return p;
  }
}

}  // namespace wb
