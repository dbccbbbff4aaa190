/*
 * Drives enemies in small built scenes and checks patrol, sight, reaction, shooting and the rules
 * that keep their fire fair. Behaviour is observed from outside: tests step 60 frames a second and
 * read the AI state, the enemy's position and the player's hit points. Patrol tests use
 * spawnEnemy() on a three-point route, while many of the shooting tests use enemyAt(), which
 * removes delay, spread and stagger so that each test can turn one back on. The two plain tests
 * call the reaction and spread formulas directly, without a scene.
 */
#include "platform/kit/EnemyAI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/NavGrid.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

// A floor and an L-shaped route of three waypoints, 6 m per leg. Enemies and players are left for
// each test to spawn, because many need walls or other objects placed around them.
struct AIFixture : KitFixture {
  WaypointGroup* route = nullptr;
  SceneObject* enemy = nullptr;
  EnemyAI* ai = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    floor();
    SceneObject& g = scene->create("Route");
    route = &g.add<WaypointGroup>();
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{6, 0, 0}, Vec3{6, 0, 6}})
      scene->create("Waypoint", &g).localPosition = p;
  }
  // Starts the enemy on the first waypoint and gives it a half-second reaction, which the timing
  // in the tests below counts on.
  void spawnEnemy() {
    enemy = &scene->instantiate(makeEnemyTemplate(), route->waypoint(0)->placement());
    ai = enemy->get<EnemyAI>();
    ai->waypointGroup = route;
    ai->tuning.reactionDelay = 0.5f;
  }
  FpsPlayer* spawnPlayer(Vec3 at) { return buildFpsPlayer(*scene, {at, {}}).player; }
  // An enemy at `at` facing +Z with every fairness rule switched off but the one a test sets.
  EnemyAI& enemyAt(Vec3 at, FpsPlayer* aimsAt) {
    SceneObject& e = scene->instantiate(makeEnemyTemplate(), {at, Quat::euler(0, 0)});
    EnemyAI& a = *e.get<EnemyAI>();
    a.target = aimsAt;
    // Lanes in the tests below stand 90 m or more apart, so a range of 50 keeps each enemy to its
    // own player.
    a.tuning.sightRange = a.tuning.attackRange = 50;
    a.tuning.reactionDelay = a.tuning.reactionPerMetre = 0;
    a.tuning.spreadPerMetre = a.tuning.spreadPerSpeed = 0;
    a.tuning.fireStagger = 0;
    a.tuning.accuracy = 1;
    // One hit point per shot, so the hit points a player loses equal the number of hits.
    a.tuning.shotDamage = 1;
    return a;
  }
  // Drops the height, so distances are measured on the ground plane.
  Vec3 flat(const SceneObject& o) { return {o.position().x, 0, o.position().z}; }
};

TEST_F(AIFixture, WalksItsWaypointsInALoopFromTheFirst) {
  spawnEnemy();
  std::vector<std::size_t> visited{ai->waypointIndex()};
  float nearestToSecond = 100;
  // Stops at the fifth recorded waypoint, or after 40 simulated seconds if the enemy gets stuck.
  for (int i = 0; i < 60 * 40 && visited.size() < 5; ++i) {
    frames(1);
    if (visited.back() != ai->waypointIndex()) visited.push_back(ai->waypointIndex());
    nearestToSecond = std::min(nearestToSecond, Vec3::distance(flat(*enemy), {6, 0, 0}));
  }
  EXPECT_EQ(visited, (std::vector<std::size_t>{0, 1, 2, 0, 1}));
  // A waypoint counts as reached from waypointReach away; the extra 5 cm allows for the distance
  // covered within one frame.
  EXPECT_LT(nearestToSecond, ai->waypointReach + 0.05f);
  EXPECT_NEAR(enemy->position().y, 0, 0.01f);  // on the ground throughout
}

TEST_F(AIFixture, WithANavGridWalksRoundAWallToTheWaypointBehindIt) {
  // A wall across the straight way from the first waypoint to the second.
  SceneObject& arena = scene->create("Arena");
  SceneObject& wall = scene->create("Wall", &arena);
  // Covers x 2.5 to 3.5 and z -3 to 4, so the straight line along z = 0 is blocked and the enemy
  // must go round an end.
  wall.localPosition = {3, 1, 0.5f};
  wall.localScale = {1, 2, 7};
  wall.add<Collider>();
  NavGrid& grid = arena.add<NavGrid>();
  grid.obstacles = &arena;
  spawnEnemy();
  bool inWall = false;
  for (int i = 0; i < 60 * 20 && ai->waypointIndex() < 2; ++i) {
    frames(1);
    const Vec3 p = flat(*enemy);
    // The wall's half sizes, 0.5 and 3.5, are widened by 0.1, so brushing along its face also
    // counts as being inside.
    inWall = inWall || (std::fabs(p.x - 3) < 0.6f && std::fabs(p.z - 0.5f) < 3.6f);
  }
  EXPECT_EQ(ai->waypointIndex(), 2u);
  EXPECT_FALSE(inWall);
}

TEST_F(AIFixture, FrozenTimeScaleFreezesEnemiesAndPhysics) {
  spawnEnemy();
  SceneObject& crate = scene->create("Crate");
  // Kept off while its parts are added, so the body and collider are both there when it is
  // switched on.
  crate.setActive(false);
  crate.localPosition = {3, 5, 3};
  crate.add<RigidBody>();
  crate.add<Collider>();
  crate.setActive(true);
  // After half a second the crate is still falling from 5 m and the enemy is walking, so both
  // would visibly move on if time did not stop.
  frames(30);
  engine.setTimeScale(0);
  frames(1);
  Vec3 enemyAt = enemy->position(), crateAt = crate.position();
  // The leg's rotation shows that the walking animation stops as well as the position.
  Quat limb = enemy->findChild("Body/Hips/LeftLeg")->localRotation;
  frames(120);
  EXPECT_EQ(enemy->position(), enemyAt);
  EXPECT_EQ(crate.position(), crateAt);
  EXPECT_EQ(enemy->findChild("Body/Hips/LeftLeg")->localRotation, limb);
  engine.setTimeScale(1);
  frames(30);
  EXPECT_NE(enemy->position(), enemyAt);
}

TEST_F(AIFixture, NoticesAVisiblePlayerReactsThenShootsThem) {
  spawnEnemy();
  FpsPlayer* player = spawnPlayer({0, 1, 12});
  ai->tuning.accuracy = 1;
  ai->object().setRotation(Quat::euler(0, 0));  // facing the player at +Z
  // 10 frames are about 0.17 s, well inside the 0.5 s reaction delay.
  frames(10);
  EXPECT_EQ(ai->state(), EnemyAI::State::Alerted);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);  // still reacting
  frames(60 * 4);
  EXPECT_EQ(ai->state(), EnemyAI::State::Attack);
  EXPECT_LT(player->hitPoints, 100);
}

TEST_F(AIFixture, HoldsFireWhileADialogCoversThePlayersView) {
  FpsPlayer* player = spawnPlayer({0, 1, 12});
  enemyAt({0, 0, 0}, player);
  // A help dialog over the whole screen, as a level opens with.
  SceneObject& dialog = scene->create("HelpDialog");
  dialog.add<Canvas>().sortOrder = 2;
  dialog.add<RectTransform>().fill();
  dialog.add<Image>().raycastTarget = true;
  // This enemy has no reaction delay and perfect aim, so only the dialog can account for three
  // seconds without a hit.
  frames(60 * 3);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
  dialog.setActive(false);
  frames(60);
  EXPECT_LT(player->hitPoints, 100);
}

TEST_F(AIFixture, WallBetweenThemHidesThePlayer) {
  spawnEnemy();
  // Stands on the floor, 30 m wide and 4 m high, halfway between the enemy and the player.
  box("Wall", {0, 2, 6}, {30, 4, 1});
  FpsPlayer* player = spawnPlayer({0, 1, 12});
  frames(60 * 3);
  EXPECT_EQ(ai->state(), EnemyAI::State::Patrol);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);
}

TEST_F(AIFixture, BeingShotAlertsAnEnemyThatDidNotSeeTheShooter) {
  spawnEnemy();
  DamageInfo hit;
  hit.amount = 10;
  hit.attackerPosition = {0, 1, -30};  // behind it, beyond sight
  enemy->get<EnemyDamage>()->ApplyDamage(hit);
  // No frame is run first: the alert happens within the damage call itself.
  EXPECT_EQ(ai->state(), EnemyAI::State::Alerted);
}

TEST_F(AIFixture, StopsWhenDead) {
  spawnEnemy();
  frames(30);
  DamageInfo kill;
  kill.amount = 1000;
  enemy->get<EnemyDamage>()->ApplyDamage(kill);
  frames(1);
  EXPECT_EQ(ai->state(), EnemyAI::State::Dead);
  Vec3 at = enemy->position();
  frames(60);
  EXPECT_EQ(enemy->position(), at);
}

// The time is delay + perMetre * distance, with a negative distance taken as 0. At 30 m that is
// 0.6 + 0.02 * 30 = 1.2 s.
TEST(EnemyAIFairness, ReactionTimeGrowsWithRange) {
  struct Case {
    float delay, perMetre, distance, seconds;
  } cases[] = {
      {0.6f, 0.02f, 0, 0.6f},
      {0.6f, 0.02f, 30, 1.2f},
      {0.5f, 0, 40, 0.5f},
      {0.6f, 0.02f, -5, 0.6f},  // a bad distance is no shortcut
  };
  for (const Case& c : cases) {
    EnemyAI ai;
    ai.tuning.reactionDelay = c.delay;
    ai.tuning.reactionPerMetre = c.perMetre;
    EXPECT_NEAR(ai.reactionTime(c.distance), c.seconds, 1e-5f) << "at " << c.distance << " m";
  }
}

// The expected angles follow (9 + 0.3 * distance + 2 * |crossSpeed|) * (1 - accuracy), capped at
// 45. At 20 m and 4 m/s with accuracy 0.6 that is (9 + 6 + 8) * 0.4 = 9.2, and the last case would
// reach 109 without the cap.
TEST(EnemyAIFairness, SpreadWidensWithRangeAndCrossingSpeedButNotForADeadShot) {
  struct Case {
    float accuracy, distance, crossSpeed, degrees;
  } cases[] = {
      {0.6f, 0, 0, 3.6f},  {0.6f, 20, 0, 6.0f}, {0.6f, 0, 4, 6.8f},
      {0.6f, 20, 4, 9.2f}, {0.6f, 0, -4, 6.8f},  // either way across
      {1, 30, 5, 0},                             // accuracy 1 is dead on at any range and speed
      {0, 200, 20, 45},                          // never wider than a half-right angle
  };
  for (const Case& c : cases) {
    EnemyAI ai;
    ai.tuning.accuracy = c.accuracy;
    ai.tuning.spreadPerMetre = 0.3f;
    ai.tuning.spreadPerSpeed = 2;
    EXPECT_NEAR(ai.spreadDegrees(c.distance, c.crossSpeed), c.degrees, 1e-4f)
        << "accuracy " << c.accuracy << " at " << c.distance << " m, " << c.crossSpeed << " m/s";
  }
}

TEST_F(AIFixture, ReactsLaterToAFarPlayer) {
  for (float distance : {6.0f, 30.0f}) {
    SceneObject& lane = scene->create("Lane");
    lane.localPosition = {distance < 10 ? -90.0f : 90.0f, 0, 0};  // out of each other's sight
    FpsPlayer* player = spawnPlayer(lane.localPosition + Vec3{0, 1, distance});
    EnemyAI& a = enemyAt(lane.localPosition, player);
    a.tuning.reactionDelay = 0.5f;
    a.tuning.reactionPerMetre = 0.03f;
    int alertedAt = -1, movedAt = -1;
    // Notes the frame the enemy becomes alerted and the first one after it leaves that state; the
    // gap is its reaction time.
    for (int f = 0; f < 60 * 4 && movedAt < 0; ++f) {
      frames(1);
      if (alertedAt < 0 && a.state() == EnemyAI::State::Alerted) alertedAt = f;
      if (alertedAt >= 0 && a.state() != EnemyAI::State::Alerted) movedAt = f;
    }
    ASSERT_GE(alertedAt, 0) << distance << " m";
    ASSERT_GE(movedAt, 0) << distance << " m";
    // Measured from the enemy's eyes to the player, so the expected time uses the slanted distance
    // rather than the lane's length.
    float eyeToPlayer = Vec3::distance(a.object().position() + Vec3{0, a.eyeHeight, 0},
                                       player->object().position());
    // The tolerance is a little over two frames. The near lane should take roughly 0.7 s and the
    // far one roughly 1.4 s.
    EXPECT_NEAR(static_cast<float>(movedAt - alertedAt) / 60.0f, a.reactionTime(eyeToPlayer), 0.04f)
        << distance << " m";
  }
}

TEST_F(AIFixture, HitsFewerFarOrCrossingPlayers) {
  struct Lane {
    float distance, crossSpeed;
    FpsPlayer* player = nullptr;
  } lanes[] = {{6, 0}, {25, 0}, {6, 4}};
  // Side by side on the floor, out of each other's sight.
  auto laneX = [](std::size_t i) { return static_cast<float>(i) * 90 - 90; };
  for (std::size_t i = 0; i < std::size(lanes); ++i) {
    Vec3 origin{laneX(i), 0, 0};
    lanes[i].player = spawnPlayer(origin + Vec3{0, 1, lanes[i].distance});
    // Enough hit points to outlast 20 seconds of one-point hits, so no lane stops early because
    // its player died.
    lanes[i].player->maximumHitPoints = lanes[i].player->hitPoints = 1000;
    EnemyAI& a = enemyAt(origin, lanes[i].player);
    a.tuning.accuracy = 0.6f;
    a.tuning.spreadPerMetre = 0.3f;
    a.tuning.spreadPerSpeed = 2;
  }
  for (int f = 0; f < 60 * 20; ++f) {
    for (std::size_t i = 0; i < std::size(lanes); ++i) {
      // Back and forth across the enemy's aim, two metres each way.
      float t = static_cast<float>(f) / 60.0f * lanes[i].crossSpeed / 4;
      // A triangle wave between 2 and -2. At 4 m/s, t counts seconds: t = 0 gives 2, t = 1 gives
      // -2 and t = 2 gives 2 again. With speed 0 it stays at 2, so the still players stand
      // slightly off centre.
      float x = 4 * std::fabs(t - 2 * std::floor(t / 2) - 1) - 2;
      SceneObject& p = lanes[i].player->object();
      p.setPosition({laneX(i) + x, p.position().y, p.position().z});
    }
    frames(1);
  }
  auto hits = [](const Lane& l) { return 1000 - l.player->hitPoints; };
  // The near, still player must be hit often enough for the ratios below to mean something.
  EXPECT_GT(hits(lanes[0]), 20);
  EXPECT_LT(hits(lanes[1]), hits(lanes[0]) * 0.6f);
  EXPECT_LT(hits(lanes[2]), hits(lanes[0]) * 0.8f);
}

TEST_F(AIFixture, EnemiesThatSeeThePlayerTogetherTakeTurnsToFire) {
  FpsPlayer* player = spawnPlayer({0, 1, 10});
  player->maximumHitPoints = player->hitPoints = 1000;
  // Three enemies with the same view and no reaction delay would otherwise be ready to fire
  // together.
  for (float x : {-2.0f, 0.0f, 2.0f}) enemyAt({x, 0, 0}, player).tuning.fireStagger = 0.25f;
  std::vector<int> hitFrames;
  for (int f = 0; f < 60 * 10; ++f) {
    float before = player->hitPoints;
    frames(1);
    // Each shot costs one hit point, so a larger loss within one frame means two shots landed at
    // once.
    EXPECT_LE(before - player->hitPoints, 1.0f) << "two shots in frame " << f;
    if (player->hitPoints < before) hitFrames.push_back(f);
  }
  ASSERT_GT(hitFrames.size(), 12u);
  // 15 frames are the 0.25 s stagger, and the gap must hold between hits from any of the three
  // enemies.
  for (std::size_t i = 1; i < hitFrames.size(); ++i)
    EXPECT_GE(hitFrames[i] - hitFrames[i - 1], 15)
        << "shots at frames " << hitFrames[i - 1] << " and " << hitFrames[i];
}

TEST_F(AIFixture, NeitherNoticesNorShootsAPlayerWhoCannotSeeItsEyes) {
  struct Layout {
    const char* name;
    float x;
  } layouts[] = {{"a slit that shows the player's chest, not their eyes", -60},
                 {"the enemy's head inside a block of cover", 60}};
  // Lane 1: a wall with a slit at chest height between them.
  box("WallLow", {-60, 0.725f, 6}, {30, 1.45f, 1});
  // The low wall ends at 1.45 m and this one starts at 1.6 m, which leaves a slit 15 cm high.
  box("WallHigh", {-60, 2.8f, 6}, {30, 2.4f, 1});
  // Lane 2: a block round the enemy's head, so a ray out of its eyes sees through the block.
  box("Block", {60, 2, 0}, {2, 1, 2});
  for (const Layout& l : layouts) {
    FpsPlayer* player = spawnPlayer({l.x, 1, 12});
    EnemyAI& a = enemyAt({l.x, 0, 0}, player);
    // The muzzle flash is watched as well as the hit points, because a shot that misses would
    // leave the player at 100.
    bool fired = false;
    for (int f = 0; f < 60 * 4; ++f) {
      frames(1);
      fired = fired || a.muzzleFlash->activeSelf();
    }
    EXPECT_FALSE(fired) << l.name;
    EXPECT_FLOAT_EQ(player->hitPoints, 100) << l.name;
  }
}

}  // namespace
}  // namespace wb
