/*
 * Runs coroutines and delayed calls on a behaviour and checks the frame in which each step
 * happens. The fixture puts one Runner in a scene; a test starts a routine on it, advances the
 * engine by whole frames, then compares the recorded steps, written as "step@frame". Delayed calls
 * go by name to the Runner's registered operation, which notes its frame in a list the fixture
 * owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// Runs the routine a test gives it and notes each step it reaches, with the frame.
class Runner : public Behaviour {
 public:
  const char* className() const override { return "Runner"; }
  void reflect(Reflection& r) override {
    r.op("Ring", [this] { rings->push_back(engine().time().frameCount); });
  }
  void Awake() override {
    if (onAwake) onAwake(*this);
  }
  void step(const std::string& what) {
    steps.push_back(what + "@" + std::to_string(engine().time().frameCount));
  }
  std::vector<std::string> steps;
  // Owned by the fixture, so the record can still be read after the runner is destroyed. It must
  // be set before "Ring" runs.
  std::vector<std::int64_t>* rings = nullptr;  // the frames "Ring" was called in
  // Scene builders set this on the object add() returns, which works because Awake runs after that
  // assignment.
  std::function<void(Runner&)> onAwake;
};

Routine waitFrames(Runner& r) {
  r.step("a");
  co_await NextFrame{};
  r.step("b");
  co_await NextFrame{};
  r.step("c");
}

// The routine keeps a reference to the flag, not a copy, so the caller's variable has to live as
// long as the wait does.
Routine waitFor(Runner& r, const bool& flag) {
  co_await WaitUntil{[&flag] { return flag; }};
  r.step("until");
}

Routine deactivateSelf(Runner& r) {
  r.step("before");
  r.object().setActive(false);
  r.step("same segment");  // runs on to its next wait, as the caller's code would
  co_await NextFrame{};
  r.step("never");
}

Routine destroySelf(Runner& r) {
  co_await NextFrame{};
  r.scene().destroy(r.object());
  r.step("destroy asked");
  co_await NextFrame{};
  r.step("never");
}

struct Routines : EngineFixture {
  std::vector<std::int64_t> rings;
  Runner* runner = nullptr;
  void SetUp() override {
    start([&](Scene& s) {
      runner = &s.create("runner").add<Runner>();
      runner->rings = &rings;
    });
  }
  using Steps = std::vector<std::string>;
};

// The first segment runs inside startRoutine, hence a@1. Frames 2 and 3 give b and c, the routine
// returns, and frame 4 adds nothing.
TEST_F(Routines, StartRunsToTheFirstWaitAtOnceThenOneStepPerFrame) {
  frames(1);
  runner->startRoutine(waitFrames(*runner));
  EXPECT_EQ(runner->steps, (Steps{"a@1"}));
  frames(3);
  EXPECT_EQ(runner->steps, (Steps{"a@1", "b@2", "c@3"}));
  EXPECT_EQ(engine.scene().routines().runningCount(), 0u);
}

// Five frames pass with the flag false, then it's set between frames, so the condition first holds
// in frame 6.
TEST_F(Routines, WaitUntilResumesInTheFrameItsConditionHolds) {
  bool flag = false;
  runner->startRoutine(waitFor(*runner, flag));
  frames(5);
  EXPECT_TRUE(runner->steps.empty());
  flag = true;
  frames(1);
  EXPECT_EQ(runner->steps, (Steps{"until@6"}));
}

// Switching the object back on before the next frame doesn't revive the routine: deactivation has
// already ended it.
TEST_F(Routines, RoutineThatDeactivatesItsObjectFinishesItsSegmentThenEnds) {
  runner->startRoutine(deactivateSelf(*runner));
  runner->object().setActive(true);
  frames(3);
  EXPECT_EQ(runner->steps, (Steps{"before@0", "same segment@0"}));
  EXPECT_EQ(engine.scene().routines().runningCount(), 0u);
}

// The runner pointer dangles after these frames, so the checks go through the scene instead.
TEST_F(Routines, RoutineThatDestroysItsObjectEndsWithIt) {
  runner->startRoutine(destroySelf(*runner));
  frames(3);
  EXPECT_EQ(engine.scene().findPath("runner"), nullptr);
  EXPECT_EQ(engine.scene().routines().runningCount(), 0u);
}

TEST_F(Routines, RoutineStartedWhileASceneLoadsInAFrameWaitsForTheNextFrame) {
  engine.scenes().add("Next", [](Scene& s) {
    s.create("r").add<Runner>().onAwake = [](Runner& r) { r.startRoutine(waitFrames(r)); };
  });
  frames(1);
  engine.loadScene("Next");
  frames(1);  // frame 2 builds "Next"; its Awake starts the routine
  Runner* next = engine.scene().findFirst<Runner>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->steps, (Steps{"a@2"}));
  frames(1);
  EXPECT_EQ(next->steps, (Steps{"a@2", "b@3"}));
}

// The call is made at frame 1 and the hundred frozen frames up to 101 add no game time. The 30th
// running frame completes the half second, so it rings at 101 + 30 = 131.
TEST_F(Routines, DelayedCallByNameCountsGameTimeOnly) {
  frames(1);
  runner->invoke("Ring", 0.5);
  engine.setTimeScale(0);
  frames(100);
  EXPECT_TRUE(rings.empty());
  engine.setTimeScale(1);
  frames(30);
  EXPECT_EQ(rings, (std::vector<std::int64_t>{131}));
  frames(60);
  EXPECT_EQ(rings.size(), 1u) << "a delayed call runs once";
}

// Unlike a routine, a delayed call isn't dropped when its object is switched off. The second call
// is pending when the object is destroyed, so the count stays at one.
TEST_F(Routines, DelayedCallSurvivesDeactivationButNotDestruction) {
  runner->invoke("Ring", 0.1);
  runner->object().setActive(false);
  frames(10);
  EXPECT_EQ(rings.size(), 1u);
  runner->invoke("Ring", 0.1);
  engine.scene().destroy(runner->object());
  frames(10);
  EXPECT_EQ(rings.size(), 1u);
}

// The name is misspelled on purpose; the log gives both the class and the name asked for.
TEST_F(Routines, DelayedCallToUnknownOperationIsLogged) {
  runner->invoke("Rnig", 0);
  frames(1);
  EXPECT_TRUE(engine.log().containsSinceMark("Delayed call to unknown operation Runner.Rnig"));
}

// Calling the coroutine function runs none of its body, so when startRoutine refuses it not even
// step "a" is recorded.
TEST_F(Routines, RoutineCannotStartOnAnInactiveObject) {
  runner->object().setActive(false);
  runner->startRoutine(waitFrames(*runner));
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_TRUE(engine.log().containsSinceMark("Cannot start a routine on inactive object"));
}

}  // namespace
}  // namespace wb
