#include "platform/window/RenderScalePolicy.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(RenderScalePolicy, SoftwareRasterizersDrawWhatTheirCoresShadeAndAGpuDrawsEverything) {
  const float perCore = RenderScalePolicy::kSoftwarePixelsPerCore;
  const float half = RenderScalePolicy::kReducedScale;
  struct Case {
    bool software;
    int cores;
    Vec2 drawable;
    float scale;
  } cases[] = {
      {false, 1, {2400, 1080}, 1},        // a GPU: always the whole
      {true, 2, {1280, 720}, half},       // more pixels than two cores shade in time
      {true, 16, {1280, 720}, 1},         // enough cores
      {true, 2, {perCore, 2}, 1},         // just within the budget
      {true, 0, {perCore, 1.01f}, half},  // no count: one core, just past it
      {true, 2, {0, 0}, 1},               // a window not shown yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderScalePolicy::deviceDefault(c.software, c.cores, c.drawable), c.scale)
        << "software " << c.software << ", " << c.cores << " cores, " << c.drawable.x << " x "
        << c.drawable.y;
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
