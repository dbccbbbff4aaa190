#include "platform/kit/FireStagger.h"

#include <gtest/gtest.h>

#include <vector>

namespace wb {
namespace {

TEST(FireStagger, GrantsOneShotPerGap) {
  struct Case {
    float gap;
    std::vector<double> asks;
    std::vector<bool> granted;
  } cases[] = {
      {0.2f, {0, 0.05, 0.1, 0.2, 0.2, 0.45}, {true, false, false, true, false, true}},
      {0, {1, 1, 1}, {true, true, true}},  // no gap: everyone may fire
      {0.5f, {3}, {true}},                 // the first ask is always granted
  };
  for (const Case& c : cases) {
    FireStagger stagger;
    std::vector<bool> got;
    for (double t : c.asks) got.push_back(stagger.claim(t, c.gap));
    EXPECT_EQ(got, c.granted) << "gap " << c.gap;
  }
}

}  // namespace
}  // namespace wb
