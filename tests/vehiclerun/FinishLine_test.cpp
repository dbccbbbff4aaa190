/*
 * Plays the vehicle run up to its finish trigger and checks who may complete the run and when. The
 * fixture starts the scene with a stored vehicle and level, closes the objective dialog so that
 * time flows, and looks up the finish object. Tests then place the car, drop another body or end
 * the run first. The result is read from the scene name and from the outcome and earning in the
 * store, which outlast the change of scene.
 */
#include "vehiclerun/FinishLine.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/StoreKeys.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {
namespace {

// The real run on Bullet with the objective dialog closed, and its finish line.
struct FinishFixture : ::testing::Test {
  FinishFixture() : engine(config()) {
    registerVehicleScenes(engine);
    // The store has to be filled before the scene starts, because the run picks its vehicle and
    // start point from it.
    engine.store().setInt(keys::kVehicle, 6);
    engine.store().setInt(keys::kLevel, 1);
    engine.startScene(sceneNames::kGamePlay);
    frame();
    run = GamePlayScript::instance.get();
    run->OkObjectiveDialog();
    run->objectiveokbutton();
    finish = engine.scene().findPath("World/Finish");
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }
  void frame() { engine.frame(1.0 / 60); }
  // Runs until the scene changes, for at most `seconds`.
  void runFor(double seconds) {
    // Stopping at the change of scene leaves the first scene after the run in place for the
    // checks, and no frame runs further than needed.
    for (int i = 0; i < seconds * 60 && engine.scene().name() == sceneNames::kGamePlay; ++i)
      frame();
  }
  // Steps back against the finish's forward direction, so a car placed here and facing the same
  // way meets the line after that many metres. The 0.9 keeps it above the road instead of inside
  // it.
  Vec3 beforeFinish(float metres) const {
    return finish->position() - finish->forward() * metres + Vec3{0, 0.9f, 0};
  }

  Engine engine;
  GamePlayScript* run = nullptr;
  SceneObject* finish = nullptr;
};

TEST_F(FinishFixture, DrivingThroughTheFinishCompletesTheRun) {
  ASSERT_NE(finish, nullptr);
  run->Loader->setPosition(beforeFinish(40));
  // Without this the car would keep the heading of its start point, and full throttle might miss
  // the finish.
  run->Loader->setRotation(finish->rotation());
  engine.input().keyDown(Key::W);
  runFor(15);
  EXPECT_EQ(engine.scene().name(), sceneNames::kGameOver);
  EXPECT_EQ(engine.store().getString(keys::kGameOver), outcome::kLevelComplete);
  EXPECT_EQ(engine.store().getInt(keys::kEarning), 150);
  EXPECT_TRUE(engine.log().containsSinceMark("Finish"));
}

TEST_F(FinishFixture, OtherBodiesFallingThroughTheFinishAreIgnored) {
  SceneObject& crate = engine.scene().create("Crate");
  // Dropped from straight above, the crate has to pass through the trigger under gravity alone.
  crate.localPosition = finish->position() + Vec3{0, 6, 0};
  crate.add<Collider>().size = {1, 1, 1};
  crate.add<RigidBody>().mass = 20;
  runFor(3);
  // This check keeps the test honest: a crate caught higher up would never have entered the
  // trigger, and the checks below would pass for nothing.
  EXPECT_LT(crate.position().y, 1.5f);  // it fell through the banner's trigger onto the road
  EXPECT_EQ(engine.scene().name(), sceneNames::kGamePlay);
  EXPECT_EQ(engine.store().getString(keys::kGameOver), "");
}

TEST_F(FinishFixture, ARunThatHasEndedIsNotCompletedAgain) {
  // Ends the run as skipped. No frame follows, so the scene and its finish line still exist for
  // the call below.
  run->skipLevelyesButton();
  run->Loader->setPosition(finish->position() + Vec3{0, 0.9f, 0});
  // The handler is called directly with the car's own collider, the one that would normally count.
  // Only the fact that the run has ended can make it do nothing.
  engine.scene().findFirst<FinishLine>()->OnTriggerEnter(*run->Loader->get<Collider>());
  EXPECT_EQ(engine.store().getString(keys::kGameOver), outcome::kLevelSkipped);
  EXPECT_EQ(engine.store().getInt(keys::kEarning), 0);
}

}  // namespace
}  // namespace wb
