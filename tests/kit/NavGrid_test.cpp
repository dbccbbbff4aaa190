#include "platform/kit/NavGrid.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/Collider.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

// A 20 by 20 metre floor map with half-metre cells: cell centres sit at .25 and .75.
struct NavFixture : KitFixture {
  SceneObject* arena = nullptr;
  NavGrid* grid = nullptr;

  void SetUp() override {
    KitFixture::SetUp();
    arena = &scene->create("Arena");
    grid = &arena->add<NavGrid>();
    grid->halfWidth = grid->halfDepth = 10;
    grid->obstacles = arena;
  }
  Collider& block(Vec3 at, Vec3 size, float yaw = 0) {
    SceneObject& o = scene->create("Block", arena);
    o.localPosition = at;
    o.localScale = size;
    o.localRotation = Quat::euler(0, yaw);
    return o.add<Collider>();
  }
  // Every leg from `from` through the corners is a clear line, and the last corner is `to`.
  void expectWalkableWay(Vec3 from, const std::vector<Vec3>& corners, Vec3 to) {
    ASSERT_FALSE(corners.empty());
    Vec3 at = from;
    for (Vec3 c : corners) {
      EXPECT_TRUE(grid->clearLine(at, c)) << at.x << "," << at.z << " -> " << c.x << "," << c.z;
      at = c;
    }
    EXPECT_NEAR(corners.back().x, to.x, 1e-4f);
    EXPECT_NEAR(corners.back().z, to.z, 1e-4f);
  }
};

TEST_F(NavFixture, SolidBoxesInTheBodysBandBlockTheirFootprintGrownByTheClearance) {
  struct Case {
    const char* what;
    Vec3 at, size;
    float yaw;
    bool trigger;
    Vec3 probe;
    bool walkable;
  };
  const Case cases[] = {
      {"inside a wall", {0, 1, 0}, {1, 2, 6}, 0, false, {0.25f, 0, 0}, false},
      {"a quarter metre off its face", {0, 1, 0}, {1, 2, 6}, 0, false, {0.75f, 0, 0}, false},
      {"three quarters off its face", {0, 1, 0}, {1, 2, 6}, 0, false, {1.25f, 0, 0}, true},
      {"past its end", {0, 1, 0}, {1, 2, 6}, 0, false, {0.25f, 0, 3.75f}, true},
      {"on a floor slab", {0, -0.25f, 0}, {20, 0.5f, 20}, 0, false, {0.25f, 0, 0.25f}, true},
      {"under a beam overhead", {0, 3, 0}, {4, 0.5f, 4}, 0, false, {0.25f, 0, 0.25f}, true},
      {"in a trigger", {0, 1, 0}, {2, 2, 2}, 0, true, {0.25f, 0, 0.25f}, true},
      {"along a turned bar", {0, 1, 0}, {0.4f, 2, 6}, 45, false, {1.25f, 0, 1.25f}, false},
      {"across a turned bar", {0, 1, 0}, {0.4f, 2, 6}, 45, false, {1.25f, 0, -1.25f}, true},
      {"off the map", {0, 1, 0}, {1, 2, 1}, 0, false, {10.25f, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SceneObject& o = block(c.at, c.size, c.yaw).object();
    o.get<Collider>()->isTrigger = c.trigger;
    grid->rebuild();
    EXPECT_EQ(grid->walkable(c.probe), c.walkable) << c.what;
    scene->destroy(o);
    frames(1);
  }
}

TEST_F(NavFixture, WayRoundAWallTakesOnlyClearLegsAndEndsAtTheGoal) {
  block({0, 1, 0}, {1, 2, 10});
  const Vec3 from{-5, 0, 0.1f}, to{5, 0, -0.1f};
  EXPECT_FALSE(grid->clearLine(from, to));
  const std::vector<Vec3> way = grid->findPath(from, to);
  expectWalkableWay(from, way, to);
  float length = 0;
  Vec3 at = from;
  for (Vec3 c : way) length += Vec3::distance(at, c), at = c;
  EXPECT_GT(length, 15);      // round an end of the wall, not through it
  EXPECT_LT(length, 17);      // and close to the shortest way
  EXPECT_LE(way.size(), 6u);  // pulled straight, not cell by cell
  // With the line clear the way is the goal alone.
  EXPECT_EQ(grid->findPath({-5, 0, 8}, {5, 0, 8}).size(), 1u);
}

TEST_F(NavFixture, GoalInsideCoverLeadsToTheNearestFreeGroundAndAClosedPenToNoWay) {
  block({4, 1, 4}, {2, 2, 2});
  const std::vector<Vec3> way = grid->findPath({-4, 0, -4}, {4, 0, 4});
  ASSERT_FALSE(way.empty());
  EXPECT_TRUE(grid->walkable(way.back()));
  EXPECT_LT(Vec3::distance(way.back(), {4, 0, 4}), 2.0f);

  for (Vec3 at : {Vec3{-4, 1, 0}, Vec3{4, 1, 0}}) block(at, {1, 2, 9});
  for (Vec3 at : {Vec3{0, 1, -4}, Vec3{0, 1, 4}}) block(at, {9, 2, 1});
  grid->rebuild();
  EXPECT_TRUE(grid->findPath({0, 0, 0}, {8, 0, -8}).empty());
  EXPECT_FALSE(grid->clearLine({0, 0, 0}, {8, 0, -8}));
}

TEST_F(NavFixture, FarOffOrBrokenPositionsAreOffTheMapAndPlanFromItsEdge) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (Vec3 p : {Vec3{1e30f, 0, 0}, Vec3{nan, 0, 0}, Vec3{0, 0, -1e30f}}) {
    EXPECT_FALSE(grid->walkable(p));
    EXPECT_FALSE(grid->clearLine(p, {0, 0, 0}));
    EXPECT_TRUE(grid->nearestWalkable(p).has_value());
  }
  const std::vector<Vec3> way = grid->findPath({1e30f, 0, 0}, {0.25f, 0, 0.25f});
  ASSERT_FALSE(way.empty());
  EXPECT_NEAR(way.back().x, 0.25f, 1e-4f);
}

// The map keeps the size it was built with until rebuilt: a bigger size set afterwards made
// questions beyond the old map read past its cells.
TEST_F(NavFixture, MapResizedAfterItsFirstQuestionKeepsItsCellsUntilRebuilt) {
  const Vec3 beyond{15, 0, 15};
  ASSERT_TRUE(grid->walkable({9.75f, 0, 9.75f}));
  grid->halfWidth = grid->halfDepth = 20;
  EXPECT_FALSE(grid->walkable(beyond));
  EXPECT_FALSE(grid->clearLine({0, 0, 0}, beyond));
  EXPECT_TRUE(grid->walkable({9.75f, 0, 9.75f}));
  grid->rebuild();
  EXPECT_TRUE(grid->walkable(beyond));
  EXPECT_TRUE(grid->clearLine({0, 0, 0}, beyond));
}

}  // namespace
}  // namespace wb
