#include "platform/kit/AimAssist.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/PlayerMotor.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

// The player at the origin facing +Z and an enemy 8 m ahead facing back, with the crosshair
// on its chest (or `offYaw` degrees beside it) before each turn.
struct AimAssistFixture : KitFixture {
  FpsPlayerRig rig;
  SceneObject* enemy = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    floor();
    rig = buildFpsPlayer(*scene, {{0, 1, 0}, {}});
    rig.aimAssist->tuning = AimAssistTuning{};
    enemy = &scene->instantiate(makeEnemyTemplate(), {{0, 0, 8}, Quat::euler(0, 180)});
    frames(2);
  }
  Vec3 chest() {
    for (BodyPart* p : scene->findAll<BodyPart>())
      if (p->object().name() == "Torso")
        return p->object().transformPoint(p->object().get<Collider>()->center);
    return {};
  }
  void aimBeside(float offYaw) {
    rig.motor->lookAt(chest());
    rig.motor->setLook(rig.motor->yaw() + offYaw, rig.motor->pitch());
  }
  // The view's turn (yaw, pitch up) over one frame of `look` from `device`.
  Vec2 turnBy(Vec2 pixels, LookDevice device) {
    const float yaw = rig.motor->yaw(), pitch = rig.motor->pitch();
    if (device == LookDevice::Pad)
      rig.controls->padLook(pixels * rig.controls->touchSensitivity);
    else if (device == LookDevice::Mouse)
      engine.input().addMouseMotion(
          pixels.x * rig.controls->touchSensitivity / rig.controls->mouseSensitivity,
          -pixels.y * rig.controls->touchSensitivity / rig.controls->mouseSensitivity);
    else
      rig.controls->lookDrag(pixels, device);
    frames(1);
    return {rig.motor->yaw() - yaw, pitch - rig.motor->pitch()};
  }
};

// A drag of 20 pixels right turns 3.6 degrees unhelped. Over the chest, friction takes its share
// from a thumb or a stick, never from a mouse, whether it moves the pointer axes or drags the
// look pad with the cursor free.
TEST_F(AimAssistFixture, FrictionSlowsAThumbOrAStickOnAnEnemyButNeverTheMouse) {
  struct Case {
    const char* what;
    LookDevice device;
    int level;
    float share;  // of the unhelped turn
  } cases[] = {
      {"touch, assist off", LookDevice::Touch, 0, 1},
      {"touch, low", LookDevice::Touch, 1, 1 - AimAssistTuning{}.lowFriction},
      {"touch, high", LookDevice::Touch, 2, 1 - AimAssistTuning{}.highFriction},
      {"pad, high", LookDevice::Pad, 2, 1 - AimAssistTuning{}.highFriction},
      {"mouse look, high", LookDevice::Mouse, 2, 1},
  };
  engine.input().setCursorLocked(true);
  const float unhelped = 20 * rig.controls->touchSensitivity;
  for (const Case& c : cases) {
    rig.aimAssist->level = c.level;
    aimBeside(0);
    const Vec2 turn = turnBy({20, 0}, c.device);
    // Within the frame the crosshair leaves the very centre, so friction eases off a little.
    EXPECT_NEAR(turn.x, unhelped * c.share, unhelped * 0.05f) << c.what;
  }
}

// With the cursor free a mouse drags the look pad itself; that is still the mouse.
TEST_F(AimAssistFixture, AMouseDragOnTheLookPadIsNeverHelped) {
  rig.aimAssist->level = 2;
  aimBeside(0);
  rig.controls->lookDrag({20, 0}, LookDevice::Mouse);
  const float yaw = rig.motor->yaw();
  frames(1);
  EXPECT_NEAR(rig.motor->yaw() - yaw, 20 * rig.controls->touchSensitivity, 1e-4f);
}

// With the chest two degrees to the right, a thumb dragging straight up also turns right, a
// little, and never past the chest; a mouse turns only up.
TEST_F(AimAssistFixture, MagnetismBendsAThumbsTurnTowardANearbyEnemy) {
  rig.aimAssist->level = 2;
  engine.input().setCursorLocked(true);
  aimBeside(-2);
  const Vec2 thumb = turnBy({0, -10}, LookDevice::Touch);
  EXPECT_GT(thumb.x, 0.05f);
  EXPECT_LT(thumb.x, 2.0f);
  aimBeside(-2);
  const Vec2 mouse = turnBy({0, -10}, LookDevice::Mouse);
  EXPECT_NEAR(mouse.x, 0, 1e-4f);
  EXPECT_GT(mouse.y, 0);
}

TEST_F(AimAssistFixture, NoHelpThroughAWallNorForAnEnemyOutsideItsZone) {
  rig.aimAssist->level = 2;
  const float unhelped = 20 * rig.controls->touchSensitivity;
  aimBeside(-20);  // far outside the zone
  EXPECT_NEAR(turnBy({20, 0}, LookDevice::Touch).x, unhelped, 1e-4f);
  box("Wall", {0, 1, 4}, {4, 4, 0.2f});
  frames(1);
  aimBeside(0);
  EXPECT_NEAR(turnBy({20, 0}, LookDevice::Touch).x, unhelped, 1e-4f);
  EXPECT_FALSE(rig.aimAssist->findTarget());
}

// A thumb that just turned keeps part of a walking enemy's motion across the view, for a moment.
TEST_F(AimAssistFixture, FollowKeepsUpWithAnEnemyCrossingTheViewAfterAThumbsTurn) {
  rig.aimAssist->level = 2;
  aimBeside(0);
  turnBy({1, 0}, LookDevice::Touch);
  const float yaw = rig.motor->yaw();
  enemy->setPosition(enemy->position() + Vec3{0.3f, 0, 0});  // to the player's right
  frames(1);
  EXPECT_GT(rig.motor->yaw() - yaw, 0.3f);
  // Long after the last turn the view stays put.
  frames(60);
  const float still = rig.motor->yaw();
  enemy->setPosition(enemy->position() + Vec3{0.3f, 0, 0});
  frames(1);
  EXPECT_FLOAT_EQ(rig.motor->yaw(), still);
}

}  // namespace
}  // namespace wb
