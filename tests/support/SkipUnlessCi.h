#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace wb {

// CI (CI=true) provides every part of the test environment: a GL context, the fonts, the shader
// validator. There a missing one is a fault, not a reason to skip.
inline bool inCi() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

}  // namespace wb

// Skips the test when the environment lacks something it needs; fails it in CI. Streams a
// reason like GTEST_SKIP().
#define WB_SKIP_UNLESS_CI()          \
  return GTEST_MESSAGE_(             \
      "test environment incomplete", \
      ::wb::inCi() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip)
