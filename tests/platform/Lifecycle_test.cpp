/*
 * Checks the order of the calls a behaviour gets from the engine and the moment at which changes
 * to a scene take effect. Recorder behaviours write their calls to the fixture's list, which the
 * tests compare after a known number of frames. Awake and OnEnable come at once when an object is
 * activated, Start waits for a frame, and destroying an object or loading a scene waits for a
 * frame boundary. Routines end with the deactivation of their object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "tests/platform/EngineFixture.h"
#include "tests/platform/Recorder.h"

namespace wb {
namespace {

using Calls = std::vector<std::string>;

// Shows by `steps` how far a routine has got: 1 when it has reached its wait, 2 when the wait is
// over. The two routines differ only in the clock they wait on.
class Waiter : public Behaviour {
 public:
  const char* className() const override { return "Waiter"; }
  int steps = 0;
  Routine gameWait() {
    ++steps;
    co_await WaitSeconds{0.5};
    ++steps;
  }
  Routine realWait() {
    ++steps;
    co_await WaitRealSeconds{0.5};
    ++steps;
  }
};

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, SceneLoadAwakesThenStartsBeforeFirstUpdate) {
  start([&](Scene& s) { s.create("obj").add<Recorder>(calls); });
  // The scene is built but no frame has run, so Start is still owed.
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));
  frames(2);
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "Start", "Update", "Update"}));
}

TEST_F(Lifecycle, DeactivateAndReactivateDisableAndEnableWithoutSecondAwakeOrStart) {
  SceneObject* obj = nullptr;
  start([&](Scene& s) {
    obj = &s.create("obj");
    obj->add<Recorder>(calls);
  });
  frames(1);
  calls.clear();
  obj->setActive(false);
  frames(1);
  obj->setActive(true);
  frames(1);
  // Two frames have run but there is one Update, as the frame spent inactive gives none.
  EXPECT_EQ(calls, (Calls{"OnDisable", "OnEnable", "Update"}));
}

TEST_F(Lifecycle, ParentActivationReachesChildrenInTreeOrderAndRespectsTheirOwnFlags) {
  SceneObject* root = nullptr;
  start([&](Scene& s) {
    root = &s.create("root");
    s.create("a", root).add<Recorder>(calls, "a.");
    SceneObject& off = s.create("off", root);
    off.add<Recorder>(calls, "off.");
    off.setActive(false);
    s.create("b", root).add<Recorder>(calls, "b.");
    // The objects were active while they were being built and are switched off only here, so
    // waking has to wait until the build function has returned.
    root->setActive(false);
  });
  EXPECT_TRUE(calls.empty()) << "nothing wakes under an inactive parent";
  root->setActive(true);
  // `off` keeps its own flag when the parent is switched, so it gets no call here and none below.
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  calls.clear();
  root->setActive(false);
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "b.OnDisable"}));
}

TEST_F(Lifecycle, ActivationDuringUpdateStartsInTheNextFrame) {
  SceneObject* late = nullptr;
  start([&](Scene& s) {
    Recorder& trigger = s.create("trigger").add<Recorder>(calls, "t.");
    late = &s.create("late");
    late->add<Recorder>(calls, "late.");
    late->setActive(false);
    // Runs again in each later frame, when `late` is already active. The counts below show that
    // this brings no second Start.
    trigger.onUpdate = [&] { late->setActive(true); };
  });
  frames(1);
  // Woken inside trigger's Update: Awake and OnEnable at once, no Start or Update this frame.
  EXPECT_EQ(calls,
            (Calls{"t.Awake", "t.OnEnable", "t.Start", "t.Update", "late.Awake", "late.OnEnable"}));
  calls.clear();
  frames(2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Start"), 1);
  // Even trigger's Update comes after it, so all the objects in a frame's updates have been
  // started.
  EXPECT_EQ(calls[0], "late.Start") << "Start comes before every Update of its frame";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "late.Update"), 2);
}

TEST_F(Lifecycle, ActivationBetweenFramesStartsOnceInTheNextFrame) {
  SceneObject* late = nullptr;
  start([&](Scene& s) {
    late = &s.create("late");
    late->add<Recorder>(calls);
    late->setActive(false);
  });
  EXPECT_TRUE(calls.empty());
  late->setActive(true);
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));
  frames(1);
  EXPECT_EQ(calls.back(), "Update");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start"), 1);
}

TEST_F(Lifecycle, DestroyDuringUpdateWaitsForTheEndOfTheFrame) {
  SceneObject* victim = nullptr;
  start([&](Scene& s) {
    Recorder& killer = s.create("killer").add<Recorder>(calls, "k.");
    victim = &s.create("victim");
    victim->add<Recorder>(calls, "v.");
    killer.onUpdate = [&] { victim->scene().destroy(*victim); };
  });
  frames(1);
  // The victim still updates in the frame it is destroyed, then goes away at its end.
  auto update = std::find(calls.begin(), calls.end(), "v.Update");
  auto destroyed = std::find(calls.begin(), calls.end(), "v.OnDestroy");
  // A missing OnDestroy would be `end()`, which lies after every found call, so the order check
  // below would pass without it.
  ASSERT_NE(update, calls.end());
  ASSERT_NE(destroyed, calls.end());
  EXPECT_LT(update, destroyed);
  EXPECT_EQ(engine.scene().findPath("victim"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  SceneObject* popup = nullptr;
  start([&](Scene& s) { popup = &s.create("popup"); });
  // 0.5 s is 30 frames at 60 a second. The 60 frozen frames count for nothing, 29 more leave the
  // popup alive, and the last check comes at 31 to leave room for rounding in the summed steps.
  engine.scene().destroy(*popup, 0.5);
  engine.setTimeScale(0);
  frames(60);
  EXPECT_NE(engine.scene().findPath("popup"), nullptr) << "frozen game time keeps it";
  engine.setTimeScale(1);
  frames(29);
  EXPECT_NE(engine.scene().findPath("popup"), nullptr);
  frames(2);
  EXPECT_EQ(engine.scene().findPath("popup"), nullptr);
}

// Tidies up by making objects as it goes, which walks of the tree must survive.
class Litterer : public Behaviour {
 public:
  const char* className() const override { return "Litterer"; }
  void OnDisable() override {
    // Adds children to the very object that is being disabled, so its list of children grows while
    // the tree may be in the middle of a walk.
    for (int i = 0; i < 20; ++i) scene().create("crumb", &object());
  }
  void OnDestroy() override {
    // Each leftover is a Litterer too and would make twenty more when destroyed, so a teardown
    // that went on until nothing new appeared would never end.
    for (int i = 0; i < 20; ++i) scene().create("leftover").add<Litterer>();
  }
};

TEST_F(Lifecycle, ObjectsMadeInOnDisableAndOnDestroyDuringTeardownAreSafe) {
  start([&](Scene& s) {
    for (int i = 0; i < 5; ++i) s.create("litterer").add<Litterer>();
  });
  SceneObject& doomed = engine.scene().create("doomed");
  doomed.add<Litterer>();
  engine.scene().destroy(doomed);
  frames(1);
  EXPECT_EQ(engine.scene().findPath("doomed"), nullptr);
  engine.scenes().add("Empty", [](Scene&) {});
  // The destroy above took one object out of a living scene; this tears down a whole scene at
  // once. Nothing made on the way out may turn up in the new scene, hence no roots.
  engine.loadScene("Empty");
  frames(1);
  EXPECT_TRUE(engine.scene().roots().empty());
}

TEST_F(Lifecycle, DeactivationDisablesAndEndsRoutines) {
  Waiter* w = nullptr;
  start([&](Scene& s) { w = &s.create("obj").add<Waiter>(); });
  w->startRoutine(w->gameWait());
  EXPECT_EQ(w->steps, 1);  // ran to its first wait at once
  // Ends the routine for good and does not just pause it. Each run of 60 frames is twice the wait,
  // so a routine that was alive, or resumed on activation, would have raised `steps` to 2.
  w->object().setActive(false);
  frames(60);
  EXPECT_EQ(w->steps, 1);
  w->object().setActive(true);
  frames(60);
  EXPECT_EQ(w->steps, 1);
}

TEST_F(Lifecycle, GameWaitFreezesAtScaleZeroWhileRealWaitGoesOn) {
  Waiter* game = nullptr;
  Waiter* real = nullptr;
  start([&](Scene& s) {
    game = &s.create("g").add<Waiter>();
    real = &s.create("r").add<Waiter>();
  });
  game->startRoutine(game->gameWait());
  real->startRoutine(real->realWait());
  engine.setTimeScale(0);
  // 31 frames are just over 0.5 s on the real clock, while the game clock has not moved at all.
  frames(31);
  EXPECT_EQ(game->steps, 1);
  EXPECT_EQ(real->steps, 2);
  engine.setTimeScale(1);
  frames(30);
  EXPECT_EQ(game->steps, 2);
}

TEST_F(Lifecycle, ImmediateLoadReplacesSceneAtFrameBoundary) {
  engine.scenes().add("A", [&](Scene& s) { s.create("a").add<Recorder>(calls, "a."); });
  engine.scenes().add("B", [&](Scene& s) { s.create("b").add<Recorder>(calls, "b."); });
  engine.startScene("A");
  frames(1);
  engine.loadScene("B");
  // The load is only noted until the next frame, so code that asks for it can still finish in the
  // old scene.
  EXPECT_EQ(engine.scene().name(), "A");
  frames(1);
  EXPECT_EQ(engine.scene().name(), "B");
  auto it = std::find(calls.begin(), calls.end(), "a.OnDestroy");
  ASSERT_NE(it, calls.end());
  // The old scene is gone before the new one wakes, so B's Awake must be the very next call after
  // A's OnDestroy.
  EXPECT_EQ(*(it + 1), "b.Awake");
}

}  // namespace
}  // namespace wb
