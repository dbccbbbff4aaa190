/*
 * Checks static helpers that turn plain numbers into the run's clock text, speed text and camera
 * angles, so no engine or scene is needed.
 */
#include "vehiclerun/RunCountdown.h"

#include <gtest/gtest.h>

#include "vehiclerun/ChaseCamera.h"
#include "vehiclerun/Speedometer.h"

namespace wb {
namespace {

TEST(RunCountdown, ClockShowsWholeSecondsRoundedUpAsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{120, "2:00"},  {64.2f, "1:05"}, {60, "1:00"}, {59.01f, "1:00"},
               {9.5f, "0:10"}, {0.01f, "0:01"}, {0, "0:00"},  {-3, "0:00"}};
  for (const Case& c : cases) EXPECT_EQ(RunCountdown::clockText(c.seconds), c.shown) << c.seconds;
}

TEST(Speedometer, ShowsWholeKilometresPerHourForEitherDirection) {
  EXPECT_EQ(Speedometer::kmhText(0), "0");
  EXPECT_EQ(Speedometer::kmhText(10), "36");
  // The sign is dropped after metres per second become km/h: -5 * 3.6 = -18 is shown as 18.
  EXPECT_EQ(Speedometer::kmhText(-5), "18");
  EXPECT_EQ(Speedometer::kmhText(27.9f), "100");
}

TEST(ChaseCamera, EasesTheShortWayRoundAcrossTheSeam) {
  EXPECT_FLOAT_EQ(ChaseCamera::yawOf(0, 1), 0);
  EXPECT_FLOAT_EQ(ChaseCamera::yawOf(1, 0), 90);
  // From 170 to -170 is 20 degrees across the seam, so half of it lands on 180, not 0.
  EXPECT_NEAR(ChaseCamera::easeAngle(170, -170, 0.5f), 180, 1e-4f);
  EXPECT_NEAR(ChaseCamera::easeAngle(-170, 170, 0.5f), -180, 1e-4f);
  EXPECT_NEAR(ChaseCamera::easeAngle(10, 50, 0.25f), 20, 1e-4f);
  EXPECT_NEAR(ChaseCamera::easeAngle(10, 50, 1), 50, 1e-4f);
}

}  // namespace
}  // namespace wb
