/*
 * Checks the steering maths and the driving choices of RoadPilot on a road with one right-angle
 * bend. The angle and corner-speed helpers are static and take plain values, while the driving
 * tests call setRoad first and then drive with a position, a forward vector and a speed, reading
 * back the keys or the chosen segment.
 */
#include "bot/RoadPilot.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wb {
namespace {

// A road north for 200 m, then a right-angle bend east.
std::vector<Vec3> bendRoad() {
  return {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {100, 0, 200}, {200, 0, 200}};
}

TEST(RoadPilot, HeadingErrorIsPositiveToTheRightAndWrapsAround) {
  const Vec3 north{0, 0, 1};
  EXPECT_NEAR(RoadPilot::headingError({}, north, {10, 0, 10}), 45, 1e-3f);
  EXPECT_NEAR(RoadPilot::headingError({}, north, {-10, 0, 10}), -45, 1e-3f);
  EXPECT_NEAR(std::fabs(RoadPilot::headingError({}, north, {0, 0, -10})), 180, 1e-3f);
  // The two directions lie 5.71 degrees either side of due south, at -174.29 and 174.29. Their raw
  // difference of 348.58 has to wrap to -11.42, the short way round.
  EXPECT_NEAR(RoadPilot::headingError({}, {-0.1f, 0, -1}, {0.1f, 0, -1}), -11.42f, 0.05f);
}

TEST(RoadPilot, CornerSpeedFallsAsBendsSharpen) {
  float last = 1e9f;
  for (float degrees : {0.f, 20.f, 40.f, 90.f}) {
    EXPECT_LT(RoadPilot::cornerSpeed(degrees), last) << degrees;
    last = RoadPilot::cornerSpeed(degrees);
  }
}

TEST(RoadPilot, OnAStraightItAcceleratesAndSteersBackOntoTheRoad) {
  RoadPilot pilot;
  pilot.setRoad(bendRoad());
  auto keys = pilot.drive({0, 0, 10}, {0, 0, 1}, 5);
  EXPECT_TRUE(keys.throttle);
  EXPECT_FALSE(keys.brake || keys.left || keys.right);
  keys = pilot.drive({-6, 0, 20}, {0, 0, 1}, 5);  // off to the left of the road
  EXPECT_TRUE(keys.right);
  keys = pilot.drive({6, 0, 30}, {0, 0, 1}, 5);
  EXPECT_TRUE(keys.left);
}

TEST(RoadPilot, BrakesBeforeASharpBendAndTurnsIntoIt) {
  RoadPilot pilot;
  pilot.setRoad(bendRoad());
  auto keys = pilot.drive({0, 0, 150}, {0, 0, 1}, 30);
  EXPECT_TRUE(keys.brake);
  EXPECT_FALSE(keys.throttle);
  keys = pilot.drive({0, 0, 195}, {0, 0, 1}, 10);
  EXPECT_TRUE(keys.right);
}

TEST(RoadPilot, StartsOnTheSegmentNearestTheCarAndNeverGoesBack) {
  RoadPilot pilot;
  pilot.setRoad(bendRoad());
  // The car is 20 m past the bend and 1 m off the line, so the nearest piece is the last one,
  // index 3.
  pilot.drive({120, 0, 201}, {1, 0, 0}, 10);
  EXPECT_EQ(pilot.segment(), 3u);
  EXPECT_NEAR(pilot.distanceToEnd({120, 0, 200}), 80, 1e-3f);
  pilot.drive({0, 0, 50}, {1, 0, 0}, 10);
  EXPECT_EQ(pilot.segment(), 3u);
}

}  // namespace
}  // namespace wb
