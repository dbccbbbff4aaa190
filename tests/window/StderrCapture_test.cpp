/*
 * Checks that a capture holds text written through C's stderr and straight to the descriptor, and
 * that it ends at the first finish.
 */
#include "platform/window/StderrCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

namespace wb {
namespace {

TEST(StderrCaptureTest, HoldsWhatCAndTheDescriptorWriteAndLetsNothingThrough) {
  // This outer capture stands in for the terminal: whatever the inner one lets through ends up
  // here.
  testing::internal::CaptureStderr();
  std::string held;
  {
    StderrCapture capture;
    std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
    const char* raw = "written to the descriptor\n";
    ASSERT_EQ(write(STDERR_FILENO, raw, std::strlen(raw)), static_cast<ssize_t>(std::strlen(raw)));
    held = capture.finish();
    EXPECT_EQ(capture.finish(), "") << "finished once";
    std::fprintf(stderr, "after\n");
  }
  EXPECT_EQ(held, "ALSA lib pcm.c: Unknown PCM default\nwritten to the descriptor\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

}  // namespace
}  // namespace wb
