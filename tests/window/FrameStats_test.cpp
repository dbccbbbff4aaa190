/*
 * Checks the percentiles and the summary line worked out from frame times in milliseconds, added
 * one by one.
 */
#include "platform/window/FrameStats.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(FrameStats, PercentilesAreNearestRankOfTheSortedSamples) {
  FrameStats empty;
  // Without samples the answer is 0.
  EXPECT_EQ(empty.percentile(0.5), 0);
  FrameStats one;
  one.add(7);
  EXPECT_EQ(one.percentile(0), 7);
  EXPECT_EQ(one.percentile(0.99), 7);
  FrameStats hundred;
  for (int i = 100; i >= 1; --i) hundred.add(i);  // arrival order does not matter
  // Rank 0.5 * 100 = 50 picks the 50th smallest sample, with no averaging of 50 and 51.
  EXPECT_EQ(hundred.percentile(0.5), 50);
  EXPECT_EQ(hundred.percentile(0.9), 90);
  EXPECT_EQ(hundred.percentile(0.99), 99);
  EXPECT_EQ(hundred.percentile(1), 100);
}

TEST(FrameStats, SummaryGivesTheShareOfTheSixtyHertzBudget) {
  FrameStats s;
  for (int i = 0; i < 10; ++i) s.add(FrameStats::kBudgetMs / 2);
  EXPECT_NE(s.summary().find("10 frames, median 8.33 ms (50 % of 16.7 ms)"), std::string::npos)
      << s.summary();
}

}  // namespace
}  // namespace wb
