/*
 * Checks the two routines that move between screens: loading a scene behind a progress bar and
 * switching panels after a wait. An owner behaviour runs the routines, and the tests advance time
 * by calling the engine's frame directly, by default at 60 frames a second. Objects of the
 * starting scene are reached through raw pointers, which hold only until that scene is replaced.
 */
#include "foundation/SceneFlow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Slider.h"

namespace wb {
namespace {

class Owner : public Behaviour {
 public:
  // This name opens the log lines written on the owner's behalf, as the missing-object check below
  // expects.
  const char* className() const override { return "Owner"; }
};

// A scene "From" with an owner behaviour and a 0..100 bar, and an empty scene "To".
struct FlowFixture : ::testing::Test {
  // The number of frames an asynchronous load takes; with 0 it is done as soon as it is asked for.
  explicit FlowFixture(int asyncFrames = 6) : engine(config(asyncFrames)) {
    engine.scenes().add("From", [this](Scene& s) {
      SceneObject& o = s.create("screen");
      owner = &o.add<Owner>();
      bar = &o.add<Slider>();
      bar->maxValue = 100;
      // A value that no progress step is expected to write, so an untouched bar can be recognised.
      bar->setValue(42);
      a = &s.create("a");
      b = &s.create("b");
      b->setActive(false);
    });
    engine.scenes().add("To", [](Scene& s) { s.create("arrived"); });
    engine.startScene("From");
  }
  static EngineConfig config(int asyncFrames) {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.asyncLoadFrames = asyncFrames;
    return c;
  }
  void frame(double dt = 1.0 / 60) { engine.frame(dt); }

  Engine engine;
  Owner* owner = nullptr;
  Slider* bar = nullptr;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
};

TEST_F(FlowFixture, LoadWithProgressWritesBarFromFirstFrameUntilSceneIsReplaced) {
  owner->startRoutine(loadWithProgress(*owner, "To", bar));
  // The first sample is taken before any frame: startRoutine runs the routine up to its first
  // wait, which already puts the bar at 0.
  std::vector<float> seen{bar->value()};
  while (engine.scene().name() == "From") {
    frame();
    // Asked again after the frame, because the bar goes away with its scene and must not be read
    // once "To" is in place.
    if (engine.scene().name() == "From") seen.push_back(bar->value());
  }
  // Progress is written before the first wait, then once per frame until the load is done.
  ASSERT_GE(seen.size(), 6u);
  EXPECT_FLOAT_EQ(seen[0], 0);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_NEAR(seen.back(), 75, 1e-3);  // the last poll before done reads 0.75
  EXPECT_EQ(engine.scene().name(), "To");
}

TEST_F(FlowFixture, LoadWithProgressSetsScaleFirstOnlyWhenAsked) {
  engine.setTimeScale(0);
  owner->startRoutine(loadWithProgress(*owner, "To", bar));
  EXPECT_EQ(engine.timeScale(), 0);
  owner->startRoutine(loadWithProgress(*owner, "To", bar, {.scaleFirst = true}));
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(FlowFixture, LoadNowReplacesSceneOnNextFrame) {
  loadNow(*owner, "To");
  EXPECT_EQ(engine.scene().name(), "From");
  frame();
  EXPECT_EQ(engine.scene().name(), "To");
}

struct InstantFlowFixture : FlowFixture {
  InstantFlowFixture() : FlowFixture(0) {}
};

TEST_F(InstantFlowFixture, LoadDoneAtOnceNeverWritesBarAndRunsDoneStep) {
  engine.setTimeScale(0);
  owner->startRoutine(
      loadWithProgress(*owner, "To", bar, {.done = LoadOptions::Done::SetScaleOne}));
  // Neither the progress write nor a frame happened, yet the done step has already set the scale.
  EXPECT_FLOAT_EQ(bar->value(), 42);
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(FlowFixture, PanelSwitchWaitsGameTimeThenAppliesChangesInOrder) {
  owner->startRoutine(
      panelSwitch(*owner, SwitchWait::gameSeconds(0.5), {{a, false}, {b, true}, {nullptr, true}}));
  engine.setTimeScale(0);
  // Two seconds of real time, four times the wait, pass without any game time.
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_TRUE(a->activeSelf()) << "game-time wait must not progress at scale 0";
  engine.setTimeScale(1);
  // 0.5 s is 30 frames, so 29 fall just short. The two frames after them leave room for rounding
  // in the summed frame times.
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_TRUE(a->activeSelf());
  frame();
  frame();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // The null entry is reported, and the changes listed before it still took effect.
  EXPECT_TRUE(engine.log().containsSinceMark("Owner: panel switch names a missing object"));
}

TEST_F(FlowFixture, PanelSwitchRealSecondsRunAtScaleZero) {
  engine.setTimeScale(0);
  owner->startRoutine(panelSwitch(*owner, SwitchWait::realSeconds(0.5), {{b, true}}));
  // 32 frames are 0.53 s of real time, just over the wait.
  for (int i = 0; i < 32; ++i) frame();
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(FlowFixture, PanelSwitchZeroSecondsYieldsOneFrame) {
  owner->startRoutine(panelSwitch(*owner, SwitchWait::gameSeconds(0), {{b, true}}));
  // Even a wait of zero does not apply the changes inside startRoutine.
  EXPECT_FALSE(b->activeSelf());
  frame();
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(FlowFixture, PanelSwitchUntilConditionHolds) {
  bool ready = false;
  owner->startRoutine(panelSwitch(*owner, SwitchWait::until([&] { return ready; }), {{b, true}}));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_FALSE(b->activeSelf());
  ready = true;
  frame();
  EXPECT_TRUE(b->activeSelf());
}

TEST_F(FlowFixture, PanelSwitchRunsStepsInListOrderEvenAfterOwnerGoesInactive) {
  std::vector<bool> bActiveAtStep;
  // Notes whether b is shown at the moment a step runs: false before its change in the list, true
  // after it. The second entry also proves that the steps go on after the owner has been switched
  // off between them.
  auto record = [&] { bActiveAtStep.push_back(b->activeSelf()); };
  owner->startRoutine(panelSwitch(
      *owner, SwitchWait::gameSeconds(0),
      {PanelChange::run(record), {b, true}, {&owner->object(), false}, PanelChange::run(record)}));
  frame();
  EXPECT_EQ(bActiveAtStep, (std::vector<bool>{false, true}));
}

TEST_F(FlowFixture, PanelSwitchEndsWhenOwnerIsDeactivated) {
  owner->startRoutine(panelSwitch(*owner, SwitchWait::gameSeconds(0.1), {{b, true}}));
  // Here the owner goes inactive during the wait, which ends the routine, unlike a deactivation
  // made by the list itself. The 30 frames last 0.5 s, well past the 0.1 s wait.
  owner->object().setActive(false);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace wb
