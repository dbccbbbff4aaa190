#include "platform/window/RenderScalePolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wb {
namespace {

TEST(RenderScalePolicy, SoftwareRasterizersDrawWhatTheirCoresShadeAndAGpuDrawsEverything) {
  const float perCore = RenderScalePolicy::kSoftwarePixelsPerCore;
  const float lowest = RenderScalePolicy::kLowestScale;
  struct Case {
    bool software;
    int cores;
    Vec2 drawable;
    float scale;
  } cases[] = {
      {false, 1, {2400, 1080}, 1},                // a GPU: always the whole
      {true, 16, {1280, 720}, 1},                 // enough cores
      {true, 2, {perCore, 2}, 1},                 // just within the budget
      {true, 0, {perCore, 1.01f}, 0.7f},          // no count: one core, just past it
      {true, 1, {2400 * 4, 1080}, lowest},        // far past it: never below the lowest
      {true, 2, {0, 0}, 1},                       // a window not shown yet
      {true, 2, {perCore * 2, 1 / 0.99f}, 0.7f},  // a step exactly
      {true, 2, {1280, 720}, lowest},             // two cores in a laptop's window
  };
  for (const Case& c : cases)
    EXPECT_NEAR(RenderScalePolicy::deviceDefault(c.software, c.cores, c.drawable), c.scale, 1e-5f)
        << "software " << c.software << ", " << c.cores << " cores, " << c.drawable.x << " x "
        << c.drawable.y;
}

// Between the lowest and the whole, the default is the largest step whose scene and stretch
// the cores shade in time: the next step up would not fit.
TEST(RenderScalePolicy, TheDefaultIsTheLargestStepWithinTheBudget) {
  const float step = RenderScalePolicy::kScaleStep;
  for (int cores : {1, 2, 3, 4})
    for (Vec2 drawable : {Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1024, 768}, Vec2{1920, 1080}}) {
      const float budget = RenderScalePolicy::kSoftwarePixelsPerCore * static_cast<float>(cores);
      const float s = RenderScalePolicy::deviceDefault(true, cores, drawable);
      auto pixels = [&](float scale) {
        return drawable.x * drawable.y * (scale * scale + RenderScalePolicy::kStretchCost);
      };
      SCOPED_TRACE(std::to_string(cores) + " cores, " + std::to_string(drawable.x));
      if (s >= 1 || s <= RenderScalePolicy::kLowestScale) continue;
      EXPECT_LE(pixels(s), budget * 1.001f);
      EXPECT_GT(pixels(s + step), budget);
      EXPECT_NEAR(s / step, std::round(s / step), 1e-3f);
    }
  const float fourCores = RenderScalePolicy::deviceDefault(true, 4, {1280, 720});
  EXPECT_LT(fourCores, 1);
  EXPECT_GT(fourCores, RenderScalePolicy::kLowestScale);
}

// The command line wins; then the player's own scale, the whole included; AUTO is the device's.
TEST(RenderScalePolicy, CommandLineWinsThenThePlayersChoiceThenUnderAutoTheDevice) {
  AppServices::Graphics autoScale, own;
  own.renderScaleAuto = false;
  own.renderScale = 1;
  AppServices::Graphics ownCut = own;
  ownCut.renderScale = 0.8f;
  EXPECT_EQ(RenderScalePolicy::choose(1.0f, ownCut, 0.5f), 1.0f);
  EXPECT_EQ(RenderScalePolicy::choose(0.6f, autoScale, 0.5f), 0.6f);
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, ownCut, 0.5f), 0.8f);
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, own, 0.5f), 1) << "a chosen 100 % holds";
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, autoScale, 0.7f), 0.7f);
  autoScale.renderScale = 0.6f;  // a slider value left under AUTO counts for nothing
  EXPECT_EQ(RenderScalePolicy::choose(std::nullopt, autoScale, 1), 1);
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
