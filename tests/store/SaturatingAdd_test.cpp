/*
 * Runs tables of cases against the two saturating helpers, checking that a sum or a cut double
 * that leaves the 32-bit range stops at the nearer bound instead of wrapping round.
 */
#include "platform/store/SaturatingAdd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace wb {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

// The delta is wider than the value it is added to, so a case can overshoot the range by far more
// than one 32-bit step.
struct AddCase {
  std::int32_t a;
  std::int64_t delta;
  std::int32_t expected;
};

class SaturatingAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(SaturatingAddTest, SumsInRangeAreExact_OthersStopAtTheBound) {
  const AddCase c = GetParam();
  EXPECT_EQ(saturatingAdd(c.a, c.delta), c.expected) << c.a << " + " << c.delta;
}

// For example, kMax - 10 plus 150 would be 140 past the bound, so kMax is expected. The last two
// deltas are worked out in 64 bits because kMax - kMin is 4294967295, which 32 bits cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaturatingAddTest,
    ::testing::Values(AddCase{1350, 150, 1500}, AddCase{500, -500, 0}, AddCase{0, -50, -50},
                      // Landing exactly on a bound is still exact.
                      AddCase{kMax - 50, 50, kMax}, AddCase{kMin + 50, -50, kMin},
                      // One past a bound, and far past it.
                      AddCase{kMax, 1, kMax}, AddCase{kMax - 10, 150, kMax},
                      AddCase{kMin, -1, kMin}, AddCase{kMin + 10, -150, kMin},
                      // The largest deltas cannot overflow the check itself.
                      AddCase{kMax, kMax64, kMax}, AddCase{kMin, kMin64, kMin},
                      AddCase{kMin, kMax64, kMax}, AddCase{kMax, kMin64, kMin},
                      // Deltas beyond 32 bits that still land inside the range.
                      AddCase{kMin, std::int64_t{kMax} - kMin, kMax},
                      AddCase{kMax, std::int64_t{kMin} - kMax, kMin}));

TEST(SaturatingTrunc, CutsTowardZeroAndHoldsAtTheBounds) {
  // 2147483646.5 loses its fraction and gives kMax - 1, still in range. 0.0 / 0.0 is NaN, which
  // has no nearer bound and must give 0.
  const struct {
    double v;
    std::int32_t expected;
  } cases[] = {{0, 0},         {41.9, 41},
               {-41.9, -41},   {2147483646.5, kMax - 1},
               {2.2e9, kMax},  {1e300, kMax},
               {-2.2e9, kMin}, {-1e300, kMin},
               {0.0 / 0.0, 0}, {std::numeric_limits<double>::infinity(), kMax}};
  for (const auto& c : cases) EXPECT_EQ(saturatingTrunc(c.v), c.expected) << c.v;
}

}  // namespace
}  // namespace wb
