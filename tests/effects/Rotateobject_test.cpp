/*
 * Checks the random start heading and the steady spin that Rotateobject gives its object. Since
 * the start heading is random, the tests run one frame first and measure later turns against the
 * heading found then.
 */
#include "effects/Rotateobject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

struct RotateobjectTest : EngineFixture {
  SceneObject* spinner = nullptr;
  Rotateobject* rotate = nullptr;
  void build(float speed, Quat startRotation = {}) {
    start([&](Scene& s) {
      spinner = &s.create("Spinner");
      spinner->localRotation = startRotation;
      rotate = &spinner->add<Rotateobject>();
      rotate->speed = speed;
    });
  }
  // Heading about world up of the object's forward, in degrees 0..360.
  float heading() const {
    Vec3 f = spinner->forward();
    float h = std::atan2(f.x, f.z) * kRadToDeg;
    // atan2 gives -180 to 180, so negative headings move up by a full turn.
    return h < 0 ? h + 360 : h;
  }
  // The shorter way round between two headings: 359 and 1 differ by 358, which becomes 2. Inputs
  // above 360, such as afterFirst + 45, are handled by the fmod.
  static float angleBetween(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
  }
};

TEST_F(RotateobjectTest, ZeroSpeedOnlyAppliesTheRandomStartHeading) {
  build(0);
  frames(1);
  float start = heading();
  frames(30);
  EXPECT_NEAR(angleBetween(heading(), start), 0, 1e-3);
}

TEST_F(RotateobjectTest, TurnsBySpeedTimesFrameTimeAndNotWhileTimeIsFrozen) {
  build(90);
  frames(1);
  float afterFirst = heading();
  frames(30);  // half a second at 60 frames a second
  // 90 degrees a second for 30 / 60 s is 45 degrees.
  EXPECT_NEAR(angleBetween(heading(), afterFirst + 45), 0, 0.05);
  engine.setTimeScale(0);
  frames(1);  // the scale applies from the next frame
  float frozen = heading();
  frames(30);
  EXPECT_NEAR(angleBetween(heading(), frozen), 0, 1e-3);
}

TEST_F(RotateobjectTest, TurnsAboutItsOwnTiltedVerticalAxis) {
  Quat tilt = Quat::angleAxis(30, {0, 0, 1});
  build(120, tilt);
  frames(20);
  Vec3 up = spinner->up();
  Vec3 expected = tilt * Vec3{0, 1, 0};
  // Both are unit vectors, so a dot product near 1 means they point the same way.
  EXPECT_NEAR(up.dot(expected), 1.0f, 1e-4f) << "the own up axis stays where it was";
}

TEST_F(RotateobjectTest, StartHeadingsVaryWithTheRandomSeed) {
  std::vector<float> headings;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    // Seeded before the scene starts, because the heading is drawn from the engine's generator
    // once the object is running.
    engine.random().seed(seed);
    engine.scenes().add("S", [&](Scene& s) {
      spinner = &s.create("Spinner");
      spinner->add<Rotateobject>();
    });
    engine.startScene("S");
    frames(1);
    headings.push_back(heading());
  }
  EXPECT_FALSE(headings[0] == headings[1] && headings[1] == headings[2]);
}

}  // namespace
}  // namespace wb
