/*
 * Exercises a whole vehicle run in its real scene: choice of vehicle and start point, objective
 * dialog, reset, countdown, pause and return to the menu. A test calls start() to store its choice
 * and load the scene, then go() to close the dialog, since time stands still until then. After
 * that it advances frames and calls the button handlers directly. Outcomes are read from the scene
 * name, the time scale and the store.
 */
#include "vehiclerun/GamePlayScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/StoreKeys.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "platform/vehicle/RaycastVehicle.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

// The real "Game Play" scene on Bullet, started with the stored vehicle and level.
struct RunFixture : ::testing::Test {
  // Only registers the scenes. Starting is left to start(), so each test can put its own vehicle
  // and level in the store first.
  RunFixture() : engine(config()) { registerVehicleScenes(engine); }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }
  void start(int vehicle, int level) {
    engine.store().setInt(keys::kVehicle, vehicle);
    engine.store().setInt(keys::kLevel, level);
    engine.startScene(sceneNames::kGamePlay);
    frame();
    run = GamePlayScript::instance.get();
    // A failed ASSERT returns only from this helper, not from the test that called it, and it
    // needs the helper to return void.
    ASSERT_NE(run, nullptr);
  }
  void frame() { engine.frame(1.0 / 60); }
  void seconds(double s) {
    // Rounded to whole frames: 1.9 s is 114 frames and 0.2 s is 12, whichever side of the whole
    // number the product falls on.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) frame();
  }
  void go() {
    run->OkObjectiveDialog();
    run->objectiveokbutton();
  }
  // Levels count from 1 and the list from 0. The pose is the first child of the spawn point, not
  // the spawn point itself.
  Vec3 poseOf(int level) const { return run->Spawnpoints[level - 1]->child(0)->position(); }

  Engine engine;
  GamePlayScript* run = nullptr;
};

TEST_F(RunFixture, StoredVehicleStandsAtThePoseOfTheStoredLevelsStartPoint) {
  start(2, 3);
  ASSERT_EQ(run->BicycleList.size(), 6u);
  EXPECT_EQ(run->Loader, run->BicycleList[1]);
  // Vehicle 2 is index 1; the other five must be switched off, or they would stand in the scene
  // beside the chosen one.
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(run->BicycleList[k]->activeSelf(), k == 1) << k;
  const SceneObject* pose = run->Spawnpoints[2]->child(0);
  EXPECT_EQ(run->Loader->position(), pose->position());
  EXPECT_EQ(run->Loader->rotation(), pose->rotation());
  EXPECT_EQ(run->levelpref, 3);
  EXPECT_EQ(run->cameraPosition, 1);
  EXPECT_EQ(engine.app().screenSleep(), AppServices::ScreenSleep::Never);
}

struct Fallback {
  int vehicle, level;
  const char* log;
};

// Joins the fixture with gtest's parameter interface, so the cases can use start() and poseOf().
class RunFallbackTest : public RunFixture, public ::testing::WithParamInterface<Fallback> {};

TEST_P(RunFallbackTest, StoredValueOutsideTheListsDrivesTheFirstVehicleOrLevel) {
  const Fallback f = GetParam();
  start(f.vehicle, f.level);
  // Mirrors the expected fallback. Each case has only one value out of range, and the other must
  // be kept: vehicle 0 with level 2 gives index 0 at the pose of level 2, while vehicle 4 with
  // level 99 gives index 3 at level 1.
  const int v = f.vehicle >= 1 && f.vehicle <= 6 ? f.vehicle - 1 : 0;
  const int l = f.level >= 1 && f.level <= 5 ? f.level : 1;
  EXPECT_EQ(run->Loader, run->BicycleList[v]);
  EXPECT_EQ(run->Loader->position(), poseOf(l));
  EXPECT_TRUE(engine.log().containsSinceMark(f.log));
}

INSTANTIATE_TEST_SUITE_P(
    OutOfRange, RunFallbackTest,
    ::testing::Values(Fallback{0, 2, "\"Vehicle\" 0 is outside 1..6; driving vehicle 1"},
                      Fallback{7, 1, "\"Vehicle\" 7 is outside 1..6"},
                      Fallback{3, 0, "\"Level\" 0 is outside 1..5; starting at level 1"},
                      Fallback{4, 99, "\"Level\" 99 is outside 1..5"}));

TEST_F(RunFixture, ObjectiveDialogHoldsTheRunUntilItsOkThenTheCarSettles) {
  start(1, 1);
  EXPECT_EQ(engine.timeScale(), 0);
  seconds(1);
  // Compared exactly, as no physics may have touched the car while the time scale was 0.
  EXPECT_EQ(run->Loader->position(), poseOf(1));
  go();
  seconds(2);
  auto* car = run->Loader->get<RaycastVehicle>();
  EXPECT_EQ(car->wheelsOnGround(), 4);
  EXPECT_LT(run->Loader->position().y, poseOf(1).y);
  // The follower stands where the car stood at the last frame.
  EXPECT_LT(Vec3::distance(run->object().position(), run->Loader->position()), 0.05f);
}

TEST_F(RunFixture, ResetLiftsTheCarThreeUnitsAboveWhereItStoodAndKeepsItsRotation) {
  start(2, 2);
  go();
  engine.input().keyDown(Key::W);
  seconds(2);
  // The pause keeps the car still, so the difference measured after the reset is the lift alone
  // and not some driving mixed in.
  run->PauseButton();
  frame();
  const Vec3 at = run->Loader->position();
  const Quat turn = run->Loader->rotation();
  // Guards the test itself: without a real drive, a reset to the start point could pass for one to
  // where the car stood.
  ASSERT_GT(Vec3::distance(at, poseOf(2)), 5);  // it drove off its start point
  run->ResetCar1();
  EXPECT_NEAR(run->Loader->position().x, at.x, 1e-3f);
  EXPECT_NEAR(run->Loader->position().y, at.y + 3, 1e-3f);
  EXPECT_NEAR(run->Loader->position().z, at.z, 1e-3f);
  EXPECT_EQ(run->Loader->rotation(), turn);
  run->resumeFunction();
  frame();
  // One frame of falling costs far less than the 0.5 allowed. Had only the scene object been
  // lifted, this frame would have put the car back near its old height.
  EXPECT_GT(run->Loader->position().y, at.y + 2.5f);  // the body went up too, then falls
}

TEST_F(RunFixture, CountdownRunningOutEndsTheRunByTime) {
  // A leftover earning is planted so that the 0 expected at the end proves it was cleared, not
  // just never set.
  engine.store().setInt(keys::kEarning, 999);
  start(1, 1);
  go();
  const double limit = run->mytime;
  // The two waits bracket the limit: the run must still be on half a second before it and over
  // half a second after.
  seconds(limit - 0.5);
  EXPECT_EQ(engine.scene().name(), sceneNames::kGamePlay);
  seconds(1);
  EXPECT_EQ(engine.scene().name(), sceneNames::kGameOver);
  EXPECT_EQ(engine.store().getString(keys::kGameOver), outcome::kTimeUp);
  EXPECT_EQ(engine.store().getInt(keys::kEarning), 0);
  EXPECT_EQ(engine.store().getInt(keys::kTime), 0);
}

TEST_F(RunFixture, PauseFreezesTheClockAndMenuStopsTheCarThenLeavesAfterTwoSeconds) {
  start(1, 1);
  go();
  seconds(1);
  run->PauseButton();
  frame();
  // Taken after one paused frame, so the label has had its last update before the 3 seconds in
  // which it must not change.
  const std::string shown =
      engine.scene().findPath("Canvas/HudLayer/Hud/Timer/Countdown")->get<TextLabel>()->text;
  seconds(3);
  EXPECT_EQ(engine.scene().findPath("Canvas/HudLayer/Hud/Timer/Countdown")->get<TextLabel>()->text,
            shown);
  run->Menu();
  // The clock has to run again, or the delay before the scene change would not pass in game time.
  // The car is made kinematic so that it stays put meanwhile.
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(run->BicycleList[0]->get<RigidBody>()->isKinematic);
  EXPECT_FALSE(run->isPause);
  // 114 frames stay short of the 120 that make two seconds, and 12 more go past them.
  seconds(1.9);
  EXPECT_EQ(engine.scene().name(), sceneNames::kGamePlay);
  seconds(0.2);
  EXPECT_EQ(engine.scene().name(), sceneNames::kMainMenuSpaced);
}

}  // namespace
}  // namespace wb
