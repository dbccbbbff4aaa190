/*
 * Checks how the player's hit points change through damage and healing, and what follows from a
 * change: the slider and text, the reports, the rumble and the fade to black at death. The tests
 * start from 100 hit points unless at() sets others. Hit points may go below zero, while the
 * readouts stop at zero, so the two are compared separately.
 */
#include "platform/kit/FpsPlayer.h"

#include <gtest/gtest.h>

#include "platform/kit/ScreenFade.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "tests/kit/PlayerFixture.h"

namespace wb {
namespace {

struct HealthFixture : PlayerFixture {
  // Writes the points directly, without a report. The refresh is needed because a refused heal
  // leaves the readouts alone, and the slider is compared in that case too.
  void at(float hp) {
    player->hitPoints = hp;
    player->refreshReadouts();
  }
};

// One heal: the points before it, the amount, whether it is food, then the points and exact report
// lines expected after it.
struct HealCase {
  const char* name;
  float start;
  float amount;
  bool food;
  float after;
  std::vector<std::string> lines;
};

class HealRule : public HealthFixture, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealRule, HealsClampsOrTurnsIntoDamage) {
  const HealCase& c = GetParam();
  at(c.start);
  player->HealPlayer(c.amount, c.food);
  EXPECT_FLOAT_EQ(player->hitPoints, c.after);
  EXPECT_EQ(reports.take(), c.lines);
  EXPECT_FLOAT_EQ(rig.healthSlider->value(), std::max(0.0f, c.after));
}

// A negative amount counts as damage unless it is food: -20 from 50 gives 30 both ways, but under
// different reports. "cut" appears only when the sum passes 100, so 50 + 50 is reported without
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealRule,
    ::testing::Values(HealCase{"Sum", 30, 50, false, 80, {"healed 50 80"}},
                      HealCase{"ClampsAtMaximum", 90, 50, false, 100, {"healed 50 cut 100"}},
                      HealCase{"ExactlyToMaximum", 50, 50, false, 100, {"healed 50 100"}},
                      HealCase{"NegativeIsDamage", 50, -20, false, 30, {"damaged 30"}},
                      HealCase{"NegativeFoodStaysAHeal", 50, -20, true, 30, {"healed -20 food 30"}},
                      HealCase{"BelowOneHitPointIsNotHealed", 0.5f, 50, false, 0.5f, {}},
                      HealCase{"FoodHealsToo", 10, 25, true, 35, {"healed 25 food 35"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayerFixture, DamageRefreshesReadoutsThenReports) {
  player->ApplyDamage(30);
  EXPECT_FLOAT_EQ(player->hitPoints, 70);
  EXPECT_FLOAT_EQ(rig.healthSlider->value(), 70);
  EXPECT_FLOAT_EQ(rig.healthSlider->maxValue, 100);
  EXPECT_EQ(rig.healthText->text, "70");
  EXPECT_EQ(reports.take(), std::vector<std::string>{"damaged 70"});
}

TEST_F(PlayerFixture, DeathPlaysItsSoundStartsTheFadeThenReportsOnce) {
  // 100 - 120 leaves -20, and the damage report comes before the death report.
  player->ApplyDamage(120);
  EXPECT_EQ(reports.take(), (std::vector<std::string>{"damaged -20", "died"}));
  EXPECT_TRUE(player->dead());
  EXPECT_EQ(engine.audio().playCount("deathSound"), 1);
  EXPECT_TRUE(rig.fade->fading());
  player->ApplyDamage(10);
  player->HealPlayer(50, false);
  EXPECT_TRUE(reports.take().empty());  // the dead take no more damage nor heals
  EXPECT_FLOAT_EQ(player->hitPoints, -20);
  EXPECT_EQ(rig.healthText->text, "0");  // the overkill stays in the number, not on the HUD
  EXPECT_FLOAT_EQ(rig.healthSlider->value(), 0);
}

// A bigger bite thumps harder; the killing hit is the one long death pulse, and the dead feel
// nothing more.
TEST_F(PlayerFixture, EachHitTakenVibratesAndTheKillingOneShakesLongest) {
  const AppServices& app = engine.app();
  player->ApplyDamage(5);
  ASSERT_EQ(app.rumbleCount(), 1);
  // Kept as a copy, since the later pulses are compared with this first one.
  const RumblePulse graze = app.lastRumble();
  player->ApplyDamage(25);
  ASSERT_EQ(app.rumbleCount(), 2);
  EXPECT_GT(app.lastRumble().low, graze.low);
  player->ApplyDamage(100);
  ASSERT_EQ(app.rumbleCount(), 3);
  EXPECT_GT(app.lastRumble().ms, graze.ms * 3);
  player->ApplyDamage(10);
  EXPECT_EQ(app.rumbleCount(), 3);
}

TEST_F(PlayerFixture, FadeToBlackTakesThreeRealSecondsEvenWhenTimeIsFrozen) {
  player->ApplyDamage(100);
  engine.setTimeScale(0);
  // 90 frames are 1.5 seconds, half the fade. The next 95 bring it to about 3.08 seconds, just
  // past the end, where alpha must stop at exactly 1.
  frames(90);
  EXPECT_NEAR(rig.fade->alpha(), 0.5f, 0.02f);
  frames(95);
  EXPECT_FLOAT_EQ(rig.fade->alpha(), 1);
}

TEST(FpsPlayerText, HealthTextRoundsToNearestWithHalvesToEvenAndNeverShowsBelowZero) {
  EXPECT_EQ(FpsPlayer::healthTextFor(42.5f), "42");
  EXPECT_EQ(FpsPlayer::healthTextFor(43.5f), "44");
  EXPECT_EQ(FpsPlayer::healthTextFor(42.49f), "42");
  EXPECT_EQ(FpsPlayer::healthTextFor(99.7f), "100");
  // Rounding -0.4 gives a negative zero, which must not appear as "-0".
  EXPECT_EQ(FpsPlayer::healthTextFor(-0.4f), "0");
  EXPECT_EQ(FpsPlayer::healthTextFor(-0.6f), "0");
  EXPECT_EQ(FpsPlayer::healthTextFor(-37), "0");
}

}  // namespace
}  // namespace wb
