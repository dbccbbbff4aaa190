#include "platform/window/GlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/platform/RunGame.h"

namespace wb {
namespace {

// The screenshot run opens a GL context, renders and exits; under the sanitizer build its leak
// check at exit must find only what tools/lsan.supp names. The driver used to be unloaded by
// then, which made the check fail (or crash) on allocations from an unknown module.
TEST(GlWindow, ScreenshotRunPassesTheLeakCheckAtExit) {
  const std::string png = ::testing::TempDir() + "wb_leak_check.png";
  setenv("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1", 1);
  setenv(
      "LSAN_OPTIONS",
      ("suppressions=" + std::string(WB_TEST_DATA_DIR) + "/../tools/lsan.supp:print_suppressions=0")
          .c_str(),
      1);
  GameRun run = runGame("--screenshot " + png + " --width 320 --height 240");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("saved " + png), std::string::npos) << run.output;
}

}  // namespace
}  // namespace wb
