/*
 * Moves a player with a trigger collider past two heal pickups and a crate, with real physics, and
 * checks heal chances, sounds and which objects remain. The constructor builds and starts the
 * scene, and walkTo then moves the player one step per frame, so contacts are found as they would
 * be during play.
 */
#include "level/playerTrigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/AudioScript.h"
#include "level/LevelManagerScript.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

// The player's trigger walking along the x axis over two heal pickups and a crate, with a
// level session that is only there to hold the heal count (its object never wakes).
struct PickupFixture : ::testing::Test {
  PickupFixture() : engine(config()) {
    engine.scenes().add("Level", [this](Scene& s) {
      SceneObject& session = s.create("LevelManager");
      // Switched off before the script is added, so adding it does not wake the level manager.
      session.setActive(false);
      manager = &session.add<LevelManagerScript>();
      SceneObject& sound = s.create("AudioScript");
      sound.add<SoundSource>();
      sound.add<AudioScript>().pickupHealthSound = {
          "pickupHealthSound", std::make_shared<std::vector<float>>(64, 0.1f), 44100};
      pickups = {&box(s, "Pickup1", {3, 0, 0}, "Usable"), &box(s, "Crate", {6, 0, 0}, "Untagged"),
                 &box(s, "Pickup2", {9, 0, 0}, "Usable")};
      player = &box(s, "Player", {-5, 0, 0}, "Player");
      player->add<playerTrigger>();
    });
    // Runs in the constructor body, after the pointers below got their null defaults, so what the
    // builder stores in them is kept.
    engine.startScene("Level");
  }
  // Static because the engine is built from it before the other members exist.
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    return c;
  }
  SceneObject& box(Scene& s, const char* name, Vec3 at, const char* tag) {
    SceneObject& o = s.create(name);
    o.setTag(tag);
    o.localPosition = at;
    auto& c = o.add<Collider>();
    c.size = {1, 2, 1};
    c.isTrigger = true;
    return o;
  }
  void walkTo(float x) {
    // Steps of 0.25 are small beside boxes 1 wide, so the player overlaps each one for several
    // frames and cannot jump over it. A target at or behind the player does nothing.
    for (float at = player->position().x; at < x; at += 0.25f) {
      player->setPosition({at, 0, 0});
      engine.frame(1.0 / 60);
    }
  }

  Engine engine;
  LevelManagerScript* manager = nullptr;
  SceneObject* player = nullptr;
  std::vector<SceneObject*> pickups;
};

TEST_F(PickupFixture, EachHealPickupAddsOneChanceAndSoundsOnceOtherCollidersAreIgnored) {
  // The walk from -5 passes the boxes at 3, 6 and 9 and stops at 11.75, clear of the last one.
  walkTo(12);
  EXPECT_EQ(manager->healChances, 2);
  EXPECT_EQ(engine.audio().playCount("pickupHealthSound"), 2);
  EXPECT_FALSE(pickups[0]->activeSelf());
  EXPECT_TRUE(pickups[1]->activeSelf());  // the crate is not "Usable"
  EXPECT_FALSE(pickups[2]->activeSelf());
}

TEST_F(PickupFixture, WalkingOverTheSameSpotAgainPicksNothingUp) {
  walkTo(12);
  // Jumps back to the start in one frame without crossing the boxes, so the second walk meets the
  // same places with the pickups already switched off.
  player->setPosition({-5, 0, 0});
  engine.frame(1.0 / 60);
  walkTo(12);
  EXPECT_EQ(manager->healChances, 2);
  EXPECT_EQ(engine.audio().playCount("pickupHealthSound"), 2);
}

}  // namespace
}  // namespace wb
