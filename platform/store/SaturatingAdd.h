#pragma once

#include <cstdint>
#include <limits>

namespace wb {

// Adds a change to a stored 32-bit counter, holding the result at the nearest bound of the
// 32-bit range instead of wrapping: a huge reward never turns the player's money negative.
// The change is 64-bit so that callers can pass sums of stored values without overflowing first.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int64_t delta) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  // Compared against the room left rather than summed, so even an extreme delta cannot overflow.
  if (delta > kMax - a) return static_cast<std::int32_t>(kMax);
  if (delta < kMin - a) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(a + delta);
}

// A number of seconds or other measure cut toward zero to a 32-bit whole number, held at the
// nearest bound past the range and 0 for NaN: a cast of a value out of range would be undefined.
constexpr std::int32_t saturatingTrunc(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

}  // namespace wb
