/*
 * Feeds kill, hit, health, headshot and pickup reports, and damage to the player, into a live
 * level and checks what they change in the level manager, the enemy counter, the interface and the
 * log. The setup plays until the first wave has entered, so each test begins with three enemies in
 * wave 1. Tests then overwrite the live count or the time left to choose a branch, since the
 * reports read these shared values.
 */
#include "level/LevelKitReports.h"

#include "level/FloatingText.h"
#include "platform/kit/BodyPart.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

// Level 5 of the first mode releases waves of 3.
struct KillReportTest : GameplayFixture {
  void SetUp() override {
    startLevel(5);
    manager().HelpOKButton();
    seconds(3.1);  // the first wave is in
    ASSERT_EQ(counter().enemyCount, 3);
    // Drops what the first wave logged, so a later "WaveSpawned" can only come from the test's own
    // reports.
    engine->log().clear();
  }
  // Overwrites the live count first, so a test can choose the wave decision without removing
  // enemies. Kill decides on this count and then takes one off: kill(3) leaves 2.
  void kill(int liveCount) {
    counter().enemyCount = liveCount;
    reports().Kill(*enemies().front());
  }
  bool bannerShown() { return manager().WavesText->object().activeSelf(); }
};

TEST_F(KillReportTest, ThreeAliveStartsNoWaveAndHidesTheBanner) {
  // Shown by hand, so finding it hidden afterwards proves that the report hid it.
  manager().WavesText->object().setActive(true);
  kill(3);
  EXPECT_EQ(manager().waveNo, 1);
  EXPECT_FALSE(bannerShown());
  EXPECT_FALSE(engine->log().containsSinceMark("WaveSpawned"));
  EXPECT_EQ(counter().enemyCount, 2);
  EXPECT_EQ(counter().killedEnemies, 1);
}

TEST_F(KillReportTest, TwoAliveWithTenSecondsLeftStartsTheNextWave) {
  // Ten is the smallest time left that still starts a wave; the next test uses 9.9.
  manager().mytime = 10;
  kill(2);
  EXPECT_EQ(manager().waveNo, 2);
  EXPECT_TRUE(bannerShown());
  EXPECT_EQ(manager().WavesText->text, " WAVE  2");
  EXPECT_TRUE(engine->log().containsSinceMark("WaveSpawned"));
  // The kill left the counter at 1, and adding a wave of 3 to that would give 4. The expected 6
  // means the count follows the enemies really in the scene, none of which was removed.
  seconds(3.1);
  EXPECT_EQ(counter().enemyCount, 6);  // the 3 still standing and the new 3
  EXPECT_FALSE(bannerShown()) << "hidden when the wave's enemies enter";
}

TEST_F(KillReportTest, UnderTenSecondsLeftLogsButStartsNoWave) {
  manager().mytime = 9.9f;
  kill(2);
  EXPECT_EQ(manager().waveNo, 1);
  EXPECT_TRUE(engine->log().containsSinceMark("WaveSpawned"));
  EXPECT_EQ(counter().killedEnemies, 1);
}

TEST_F(KillReportTest, TwoQuickKillsStartTwoWaves) {
  // Starts wave 2 and leaves a count of 1. The second kill comes before that wave has entered,
  // still sees two or fewer alive and starts wave 3, so both waves enter in the same wait.
  kill(2);
  reports().Kill(*enemies().front());  // the count the first kill left: 1
  EXPECT_EQ(manager().waveNo, 3);
  EXPECT_EQ(counter().killedEnemies, 2);
  seconds(3.1);
  EXPECT_EQ(counter().enemyCount, 3 + 2 * 3);
}

TEST_F(KillReportTest, NoWavesOnceTheLevelIsComplete) {
  // Completion outranks the live count: with one alive and this much time left, the kill would
  // otherwise start wave 2.
  manager().levelcomplete = true;
  kill(1);
  EXPECT_EQ(manager().waveNo, 1);
  EXPECT_FALSE(engine->log().containsSinceMark("WaveSpawned"));
  EXPECT_EQ(counter().killedEnemies, 1);
}

TEST_F(KillReportTest, HitScoresOneToTenSetsTheBarAndPopsTheScore) {
  EnemyDamage& enemy = *enemies().front();
  const int before = manager().scorecount;
  // The 80 becomes the slider's maximum and the 52 below its value. The score is drawn at random,
  // so the checks compare against the randomScore kept on the enemy instead of a fixed number.
  reports().EnemyHit(80, enemy);
  reports().EnemyHealth(52, enemy);
  EXPECT_GE(enemy.randomScore, 1);
  EXPECT_LE(enemy.randomScore, 10);
  EXPECT_EQ(manager().scorecount, before + enemy.randomScore);
  EXPECT_FLOAT_EQ(enemy.enemySlider->maxValue, 80);
  EXPECT_FLOAT_EQ(enemy.enemySlider->value(), 52);
  EXPECT_TRUE(engine->log().containsSinceMark("HitLocation"));
  SceneObject* canvas = engine->scene().find("PopUpTextCanvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->childCount(), 1u);
  auto* popup = canvas->child(0)->getInChildren<FloatingText>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->damageText->text, std::to_string(enemy.randomScore));
  seconds(1);  // the popup's clip is 0.8 s long
  EXPECT_EQ(canvas->childCount(), 0u);
}

TEST_F(KillReportTest, KillAtZeroHitPointsSetsTheBarToZero) {
  EnemyDamage& enemy = *enemies().front();
  // Damage can take hit points below zero, but the bar stops at 0.
  reports().EnemyHealth(-12, enemy);
  EXPECT_FLOAT_EQ(enemy.enemySlider->value(), 0);
}

TEST_F(KillReportTest, HeadshotAddsFiftyAndShowsTheBannerUntilTheNextKill) {
  const int before = manager().scorecount;
  reports().Headshot(*engine->scene().findFirst<BodyPart>());
  EXPECT_EQ(manager().scorecount, before + 50);
  EXPECT_EQ(manager().headshotsCount, 1);
  EXPECT_TRUE(manager().headShotText->activeSelf());
  EXPECT_EQ(engine->audio().playCount("headShotSound"), 1);
  kill(3);
  EXPECT_FALSE(manager().headShotText->activeSelf());
}

TEST_F(KillReportTest, UsePickupAddsAHealChanceAndTakesThePickup) {
  SceneObject* pickup = engine->scene().findWithTag("Usable").front();
  const int before = manager().healChances;
  reports().UsePickup(*pickup);
  EXPECT_EQ(manager().healChances, before + 1);
  EXPECT_FALSE(pickup->activeSelf());
  // A pickup taken through this report plays no sound, while one walked over through playerTrigger
  // does.
  EXPECT_EQ(engine->audio().playCount("pickupHealthSound"), 0);
}

TEST_F(KillReportTest, PlayerDamageTintsHealthAndShowsPainAtTwentyFive) {
  FpsPlayer& player = *engine->scene().findFirst<FpsPlayer>();
  // Both hits land exactly on a limit: 100 - 60 = 40 is the highest warning value, and 40 - 15 =
  // 25 is the highest critical one.
  player.ApplyDamage(60);  // 40: warning
  EXPECT_FALSE(manager().painFade->activeSelf());
  const Color warning = player.healthText->color;
  EXPECT_NE(warning, player.healthTextNormalColor);
  player.ApplyDamage(15);  // 25: critical
  EXPECT_TRUE(manager().painFade->activeSelf());
  EXPECT_NE(player.healthText->color, warning);
  player.HealPlayer(50, false);  // 75
  EXPECT_FALSE(manager().painFade->activeSelf());
  EXPECT_EQ(player.healthText->color, player.healthTextNormalColor);
}

TEST_F(KillReportTest, AHealTakenWholeHidesThePainOverlayAndACutOneLeavesIt) {
  struct Case {
    float amount;
    bool hidden;
  };
  // From 20 hit points, maximum 100.
  for (const Case c : {Case{50, true}, Case{80, true}, Case{90, false}}) {
    // 20 + 50 = 70 and 20 + 80 = 100 fit under the maximum, so those heals are taken whole. 20 +
    // 90 = 110 is cut to 100, and the overlay stays.
    FpsPlayer& player = *engine->scene().findFirst<FpsPlayer>();
    // The rounds share one player, so its hit points are refilled directly before the damage
    // brings them to 20 again.
    player.hitPoints = player.maximumHitPoints;
    player.ApplyDamage(80);
    ASSERT_TRUE(manager().painFade->activeSelf());
    player.HealPlayer(c.amount, false);
    EXPECT_EQ(!manager().painFade->activeSelf(), c.hidden) << "heal of " << c.amount;
  }
}

TEST_F(KillReportTest, PlayerDeathFailsTheLevel) {
  engine->scene().findFirst<FpsPlayer>()->ApplyDamage(500);
  EXPECT_TRUE(manager().isStop);
  // The failure flag is set within the damage call, but the stored outcome is only read after this
  // wait.
  seconds(1.2);
  EXPECT_EQ(engine->store().getString(keys::kGameOver), outcome::kLevelFailed);
}

}  // namespace
}  // namespace wb
