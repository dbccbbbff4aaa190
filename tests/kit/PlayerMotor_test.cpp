/*
 * Walks the kit's player over a bare floor by holding keys in the engine's input and stepping
 * frames, then checks the motor's grounded flag and the root object's position. The fixture spawns
 * the capsule above its resting height and runs 60 frames, so a test starts from a player standing
 * still. Positions therefore measure movement from the origin, with forward along +Z.
 */
#include "platform/kit/PlayerMotor.h"

#include <gtest/gtest.h>

#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

struct MotorFixture : KitFixture {
  FpsPlayerRig rig;
  void SetUp() override {
    KitFixture::SetUp();
    floor();
    rig = buildFpsPlayer(*scene, {{0, 1.5f, 0}, {}});
    frames(60);
  }
  Vec3 at() const { return rig.root->position(); }
  void hold(Key k, int n) {
    engine.input().keyDown(k);
    frames(n);
    engine.input().keyUp(k);
  }
};

TEST_F(MotorFixture, StandsOnTheFloor) {
  EXPECT_TRUE(rig.motor->grounded());
  EXPECT_NEAR(at().y, 0.9f, 0.03f);  // half the capsule's height
}

TEST_F(MotorFixture, WalksForwardAndSprintsFaster) {
  hold(Key::W, 60);
  float walked = at().z;
  EXPECT_GT(walked, 3);
  engine.input().keyDown(Key::LeftShift);
  hold(Key::W, 60);
  engine.input().keyUp(Key::LeftShift);
  // Both legs last 60 frames, so the distances compare directly: after walking 4, the sprint must
  // add more than 5.6.
  EXPECT_GT(at().z - walked, walked * 1.4f);
  EXPECT_NEAR(at().x, 0, 0.01f);
}

TEST_F(MotorFixture, WallStopsTheCapsuleAndItSlidesAlongIt) {
  box("Wall", {0, 1, 2}, {10, 2, 0.5f});
  frames(1);
  rig.motor->setLook(30, 0);  // walking into the wall at an angle
  hold(Key::W, 90);
  // The wall's near face is at 2 - 0.25 = 1.75, so the capsule's centre has to stay short of 1.41.
  EXPECT_LT(at().z, 2 - 0.25f - 0.34f);
  EXPECT_GT(at().x, 1);  // slid sideways instead of sticking
}

TEST_F(MotorFixture, JumpLeavesTheGroundAndLandsAgain) {
  hold(Key::Space, 1);
  frames(10);
  EXPECT_FALSE(rig.motor->grounded());
  EXPECT_GT(at().y, 1.3f);
  frames(90);
  EXPECT_TRUE(rig.motor->grounded());
  EXPECT_NEAR(at().y, 0.9f, 0.03f);
}

TEST_F(MotorFixture, DeadPlayerDoesNotMove) {
  rig.player->ApplyDamage(200);
  hold(Key::W, 60);
  EXPECT_NEAR(at().z, 0, 0.01f);
}

}  // namespace
}  // namespace wb
