/*
 * Checks running an engine without a window for a number of frames, for a time, or until a
 * condition holds. Seconds are first turned into whole frames of the loop's fixed step, and
 * `framesRun` adds up over all the calls on one loop.
 */
#include "platform/headless/HeadlessLoop.h"

#include <gtest/gtest.h>

#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

TEST(HeadlessLoop, SecondsBecomeWholeFramesWithAPartialFrameCountingAsOne) {
  struct Case {
    double seconds;
    int fps;
    std::int64_t frames;
  };
  // 0.01 s is 0.6 of a frame at 60 a second and counts as 1. A third of a second at 30 must give
  // 10 and not 11, even if the division lands a hair above.
  for (const Case& c : {Case{2.5, 60, 150}, Case{1, 60, 60}, Case{0.01, 60, 1}, Case{0, 60, 0},
                        Case{-1, 60, 0}, Case{1.0 / 3, 30, 10}, Case{0.1, 1000, 100}}) {
    EXPECT_EQ(HeadlessLoop::framesFor(c.seconds, 1.0 / c.fps), c.frames)
        << c.seconds << " s at " << c.fps;
  }
}

using HeadlessRun = EngineFixture;

TEST_F(HeadlessRun, FramesAdvanceRealAndGameTimeByTheFixedStep) {
  start([](Scene&) {});
  HeadlessLoop loop(engine, 50);
  loop.runSeconds(2);
  EXPECT_EQ(loop.framesRun(), 100);
  EXPECT_NEAR(engine.time().realTime, 2.0, 1e-9);
  engine.setTimeScale(0.5f);
  loop.runFrames(10);
  // Ten frames of 0.02 s add 0.2 s of real time but, at half scale, 0.1 s of game time.
  EXPECT_NEAR(engine.time().time, 2.1, 1e-6);
  EXPECT_NEAR(engine.time().realTime, 2.2, 1e-9);
}

TEST_F(HeadlessRun, RunUntilStopsAtTheFirstFrameTheConditionHoldsOrAtTheLimit) {
  start([](Scene&) {});
  HeadlessLoop loop(engine);
  EXPECT_TRUE(loop.runUntil([&] { return engine.time().frameCount >= 7; }, 10));
  EXPECT_EQ(loop.framesRun(), 7);
  EXPECT_FALSE(loop.runUntil([] { return false; }, 0.5));
  // The limit of 0.5 s is 30 frames at 60 a second, on top of the 7 already run.
  EXPECT_EQ(loop.framesRun(), 37);
  EXPECT_TRUE(loop.runUntil([] { return true; }, 0));
  EXPECT_EQ(loop.framesRun(), 37) << "a condition that holds already runs no frame";
}

}  // namespace
}  // namespace wb
