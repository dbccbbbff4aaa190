#pragma once

#include <cstdint>
#include <random>

#include "platform/runtime/Math.h"

namespace wb {

// Seedable random numbers so tests and scenarios repeat. Integer ranges exclude the upper
// bound; float ranges include both ends.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
  void seed(std::uint32_t s) { gen_.seed(s); }

  // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int intRange(int minInclusive, int maxExclusive);
  // [a, b], in either order.
  float floatRange(float a, float b);
  // A point inside (or on) the unit sphere, uniformly.
  Vec3 insideUnitSphere();

 private:
  std::mt19937 gen_;
};

}  // namespace wb
