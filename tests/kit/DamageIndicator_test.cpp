/*
 * Checks the arcs that show a hurt player where a hit came from. Each hit goes through the
 * player's receiveDamage, and the tests then read the indicator's arc images for visibility,
 * rotation and alpha. Rotation is relative to the player's view, so it changes as the player
 * turns, and fading advances with engine frames.
 */
#include "platform/kit/DamageIndicator.h"

#include <gtest/gtest.h>

#include "platform/kit/PlayerMotor.h"
#include "platform/ui/Image.h"
#include "tests/kit/PlayerFixture.h"

namespace wb {
namespace {

// Hits come to the kit's player through its damage path.
struct IndicatorFixture : PlayerFixture {
  DamageIndicator* indicator = nullptr;

  void SetUp() override {
    PlayerFixture::SetUp();
    indicator = rig.damageIndicator;
  }
  void hitFrom(Vec3 at, float amount = 5) {
    DamageInfo info;
    info.amount = amount;
    info.attackerPosition = at;
    rig.player->receiveDamage(info);
  }
  // Arcs are switched on and off rather than created per hit, so being active in the hierarchy is
  // what counts as shown.
  std::vector<Image*> shown() const {
    std::vector<Image*> out;
    for (Image* arc : indicator->arcs)
      if (arc->object().activeInHierarchy()) out.push_back(arc);
    return out;
  }
};

struct BearingCase {
  const char* name;
  Vec3 from;
  float rotation;
};

class IndicatorBearing : public IndicatorFixture,
                         public ::testing::WithParamInterface<BearingCase> {};

// Bearings are degrees clockwise from straight ahead, and height plays no part: {-5, 3, 5} gives
// -45.
TEST_P(IndicatorBearing, ArcPointsTowardTheShooter) {
  hitFrom(GetParam().from);
  auto arcs = shown();
  ASSERT_EQ(arcs.size(), 1u);
  const float r = arcs.front()->rotation;
  // Directly behind may come out as 180 or -180, so both are folded to 180.
  EXPECT_NEAR(std::fabs(r) == 180 ? 180 : r, GetParam().rotation, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, IndicatorBearing,
                         ::testing::Values(BearingCase{"Ahead", {0, 1.5f, 10}, 0},
                                           BearingCase{"Right", {10, 1.5f, 0}, 90},
                                           BearingCase{"Behind", {0, 1.5f, -10}, 180},
                                           BearingCase{"Left", {-10, 1.5f, 0}, -90},
                                           BearingCase{"AheadLeft", {-5, 3, 5}, -45}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(IndicatorFixture, ArcFollowsThePlayerTurningTowardTheShooter) {
  hitFrom({10, 1.5f, 0});
  // The shooter stands at bearing 90, so a yaw of 90 brings the arc to 90 - 90 = 0 on the next
  // frame.
  rig.motor->setLook(90, 0);
  frames(1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_NEAR(shown().front()->rotation, 0, 1) << "now straight ahead";
}

TEST_F(IndicatorFixture, OneShooterKeepsOneArcAndASecondShooterGetsItsOwn) {
  hitFrom({10, 1.5f, 0});
  // One metre to the side moves the bearing only from 90 to about 84 degrees, which still counts
  // as the same shooter.
  hitFrom({10, 1.5f, 1});
  EXPECT_EQ(shown().size(), 1u);
  hitFrom({-10, 1.5f, 0});
  EXPECT_EQ(shown().size(), 2u);
}

TEST_F(IndicatorFixture, ArcHoldsThenFadesAndGoes) {
  hitFrom({0, 1.5f, -10});
  ASSERT_EQ(shown().size(), 1u);
  Image* arc = shown().front();
  const float full = arc->color.a;
  frames(25);  // 0.42 s
  EXPECT_FLOAT_EQ(arc->color.a, full);
  frames(30);  // 0.92 s: in the fade
  EXPECT_LT(arc->color.a, full * 0.6f);
  EXPECT_GT(arc->color.a, 0);
  // 75 frames in all, 1.25 s after the hit.
  frames(20);
  EXPECT_TRUE(shown().empty());
}

TEST_F(IndicatorFixture, DeadPlayerShowsNoNewArc) {
  rig.player->ApplyDamage(200);
  hitFrom({10, 1.5f, 0});
  EXPECT_TRUE(shown().empty());
}

}  // namespace
}  // namespace wb
