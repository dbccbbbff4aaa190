#include "platform/window/RenderScalePolicy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

TEST(RenderScalePolicy, SoftwareRasterizersDrawWhatTheirCoresShadeAndAGpuDrawsEverything) {
  const float perCore = RenderScalePolicy::kSoftwarePixelsPerCore;
  struct Case {
    bool software;
    int cores;
    Vec2 drawable;
    float scale;
  } cases[] = {
      {false, 1, {2400, 1080}, 1},  // a GPU: always the whole
      {true, 2, {1280, 720}, std::sqrt(2 * perCore / (1280 * 720))},
      {true, 1, {2400, 1080}, RenderScalePolicy::kLowestDefault},  // never below half
      {true, 64, {1280, 720}, 1},                                  // never above the whole
      {true, 0, {640, 400}, std::sqrt(perCore / (640 * 400))},     // no count: one core
      {true, 2, {0, 0}, 1},                                        // a window not shown yet
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RenderScalePolicy::deviceDefault(c.software, c.cores, c.drawable), c.scale, 1e-5f)
        << "software " << c.software << ", " << c.cores << " cores, " << c.drawable.x << " x "
        << c.drawable.y;
  const float twoCores720 = RenderScalePolicy::deviceDefault(true, 2, {1280, 720});
  EXPECT_GT(twoCores720, 0.5f);
  EXPECT_LT(twoCores720, 1.0f);
}

TEST(RenderScalePolicy, CommandLineWinsThenThePlayersCutThenTheDevice) {
  EXPECT_EQ(RenderScalePolicy::choose(1.0f, 0.8f, 0.5f), 1.0f);
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, 0.8f, 0.5f), 0.8f);
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, 1, 0.5f), 0.5f);
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, 1, 1), 1);
}

TEST(RenderScalePolicy, KnowsSoftwareRasterizersByTheirRendererString) {
  struct Case {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Mali-G78", false},
      {"Adreno (TM) 650", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderScalePolicy::isSoftwareRasterizer(c.renderer), c.software) << c.renderer;
  EXPECT_GE(RenderScalePolicy::usableCores(), 1);
}

}  // namespace
}  // namespace wb
