#include "platform/kit/EnemyAI.h"

#include <gtest/gtest.h>

#include "platform/kit/EnemyTemplate.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/NavGrid.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/RigidBody.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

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
  void spawnEnemy() {
    enemy = &scene->instantiate(makeEnemyTemplate(), route->waypoint(0)->placement());
    ai = enemy->get<EnemyAI>();
    ai->waypointGroup = route;
    ai->reactionDelay = 0.5f;
  }
  FpsPlayer* spawnPlayer(Vec3 at) { return buildFpsPlayer(*scene, {at, {}}).player; }
  Vec3 flat(const SceneObject& o) { return {o.position().x, 0, o.position().z}; }
};

TEST_F(AIFixture, WalksItsWaypointsInALoopFromTheFirst) {
  spawnEnemy();
  std::vector<std::size_t> visited{ai->waypointIndex()};
  float nearestToSecond = 100;
  for (int i = 0; i < 60 * 40 && visited.size() < 5; ++i) {
    frames(1);
    if (visited.back() != ai->waypointIndex()) visited.push_back(ai->waypointIndex());
    nearestToSecond = std::min(nearestToSecond, Vec3::distance(flat(*enemy), {6, 0, 0}));
  }
  EXPECT_EQ(visited, (std::vector<std::size_t>{0, 1, 2, 0, 1}));
  EXPECT_LT(nearestToSecond, ai->waypointReach + 0.05f);
  EXPECT_NEAR(enemy->position().y, 0, 0.01f);  // on the ground throughout
}

TEST_F(AIFixture, WithANavGridWalksRoundAWallToTheWaypointBehindIt) {
  // A wall across the straight way from the first waypoint to the second.
  SceneObject& arena = scene->create("Arena");
  SceneObject& wall = scene->create("Wall", &arena);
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
    inWall = inWall || (std::fabs(p.x - 3) < 0.6f && std::fabs(p.z - 0.5f) < 3.6f);
  }
  EXPECT_EQ(ai->waypointIndex(), 2u);
  EXPECT_FALSE(inWall);
}

TEST_F(AIFixture, FrozenTimeScaleFreezesEnemiesAndPhysics) {
  spawnEnemy();
  SceneObject& crate = scene->create("Crate");
  crate.setActive(false);
  crate.localPosition = {3, 5, 3};
  crate.add<RigidBody>();
  crate.add<Collider>();
  crate.setActive(true);
  frames(30);
  engine.setTimeScale(0);
  frames(1);
  Vec3 enemyAt = enemy->position(), crateAt = crate.position();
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
  ai->accuracy = 1;
  ai->object().setRotation(Quat::euler(0, 0));  // facing the player at +Z
  frames(10);
  EXPECT_EQ(ai->state(), EnemyAI::State::Alerted);
  EXPECT_FLOAT_EQ(player->hitPoints, 100);  // still reacting
  frames(60 * 4);
  EXPECT_EQ(ai->state(), EnemyAI::State::Attack);
  EXPECT_LT(player->hitPoints, 100);
}

TEST_F(AIFixture, WallBetweenThemHidesThePlayer) {
  spawnEnemy();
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

}  // namespace
}  // namespace wb
