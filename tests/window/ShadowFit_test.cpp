#include "platform/window/ShadowFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace wb {
namespace {

// An arena 64 x 54 m with walls and a crane up to 9 m, under a sun 55 degrees up.
const Bounds kArena{{-32, -0.5f, -27}, {32, 9, 27}};
const Bounds kOpenLand{{-1000, -0.5f, -1000}, {1000, 5, 1000}};
const Vec3 kSun = Quat::euler(55, 35) * Vec3{0, 0, 1};

// A standing player's view, 60 degrees high on a 16:9 screen, up to the shadow distance.
Mat4 viewSlice(Vec3 eye, float yaw, float pitch = 0) {
  return Mat4::perspective(60, 16.0f / 9, 0.1f, ShadowFit::kShadowDistance) *
         Mat4::view(eye, Quat::euler(pitch, yaw));
}

Vec3 clip(const Mat4& m, Vec3 p) {
  float c[4];
  for (int r = 0; r < 4; ++r)
    c[r] = m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3);
  return Vec3{c[0], c[1], c[2]} * (1 / c[3]);
}

bool inside(Vec3 c) {
  return std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1;
}

// How far apart two clip coordinates sit within their texels of the map (0 to a half).
float texelPhaseApart(float a, float b) {
  const float t = (a - b) * 0.5f * ShadowFit::kMapSize;
  return std::abs(t - std::round(t));
}

// Every point of the arena the camera sees up to the shadow distance falls in the map, and
// the map is sharper than one over the largest box: the more so, the less of the arena shows.
TEST(ShadowFit, CoversWhatTheCameraSeesOfTheWorldAndNoMore) {
  struct Case {
    const char* what;
    Vec3 eye;
    float yaw, pitch;
    float sharper;  // texels to a square metre, at least, over the largest box
  } cases[] = {
      {"from the south wall looking north", {0, 1.7f, -24}, 0, 0, 1.1f},
      {"from the middle looking east", {0, 1.7f, 0}, 90, 0, 1.8f},
      {"into a corner, looking down", {20, 1.7f, 15}, 45, 30, 8},
      {"from up the crane", {-22, 9, 20}, 160, 15, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShadowFit fit;
    const Mat4 slice = viewSlice(c.eye, c.yaw, c.pitch);
    fit.update(kSun, slice, kArena, c.eye);
    const Frustum view(slice);
    int seen = 0;
    for (float x = kArena.min.x; x <= kArena.max.x; x += 1.5f)
      for (float y = kArena.min.y; y <= kArena.max.y; y += 1.5f)
        for (float z = kArena.min.z; z <= kArena.max.z; z += 1.5f) {
          const Vec3 p{x, y, z};
          if (!view.intersects({p, p})) continue;
          ++seen;
          const Vec3 in = clip(fit.viewProjection(), p);
          ASSERT_TRUE(inside(in)) << x << ", " << y << ", " << z << " at " << in.x << ", " << in.y
                                  << ", " << in.z;
        }
    EXPECT_GT(seen, 100);
    EXPECT_LE(fit.halfSize().x, ShadowFit::kMaxHalfSize);
    EXPECT_LE(fit.halfSize().y, ShadowFit::kMaxHalfSize);
    const float largest = ShadowFit::kMaxHalfSize * ShadowFit::kMaxHalfSize;
    EXPECT_LE(fit.halfSize().x * fit.halfSize().y * c.sharper, largest);
  }
}

// Small steps and turns keep the box (and a map drawn for it); a large turn or another sun
// fits a new one; a new box of the same size lays the same texel grid on the world, so
// shadow edges do not crawl as it follows the camera.
TEST(ShadowFit, KeepsTheBoxThroughSmallMovesAndRefitsOnTheTexelGrid) {
  ShadowFit fit;
  Vec3 eye{0, 1.7f, 0};
  ASSERT_TRUE(fit.update(kSun, viewSlice(eye, 0), kOpenLand, eye));
  const Mat4 first = fit.viewProjection();
  const Vec2 firstHalf = fit.halfSize();
  struct Step {
    const char* what;
    Vec3 eye;
    float yaw;
    Vec3 sun;
    bool refits;
  } steps[] = {
      {"a step ahead", {0, 1.7f, 0.3f}, 0, kSun, false},
      {"a slight turn", {0, 1.7f, 0.3f}, 2, kSun, false},
      {"a walk far to the side", {9.3f, 1.7f, 0.3f}, 2, kSun, true},
      {"turning round", {9.3f, 1.7f, 0.3f}, 180, kSun, true},
      {"the sun moving", {9.3f, 1.7f, 0.3f}, 180, Quat::euler(50, 35) * Vec3{0, 0, 1}, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const Mat4 before = fit.viewProjection();
    EXPECT_EQ(fit.update(s.sun, viewSlice(s.eye, s.yaw), kOpenLand, s.eye), s.refits);
    EXPECT_EQ(fit.viewProjection().m == before.m, !s.refits);
    if (std::string(s.what) == "a walk far to the side") {
      // The same size: a world point sits at the same place within its texel in both maps.
      ASSERT_EQ(fit.halfSize().x, firstHalf.x);
      ASSERT_EQ(fit.halfSize().y, firstHalf.y);
      for (Vec3 p : {Vec3{3.1f, 0, 12.7f}, Vec3{6.55f, 2, 20.2f}}) {
        const Vec3 a = clip(first, p), b = clip(fit.viewProjection(), p);
        EXPECT_LT(texelPhaseApart(a.x, b.x), 0.01f);
        EXPECT_LT(texelPhaseApart(a.y, b.y), 0.01f);
      }
    }
  }
}

// A view wider than the largest box, over open land: the box keeps the largest size and
// covers the ground nearest the eye.
TEST(ShadowFit, AViewWiderThanTheLargestBoxKeepsTheGroundNearTheEye) {
  ShadowFit fit;
  const Vec3 eye{0, 1.7f, 0};
  fit.update(kSun, viewSlice(eye, 0), kOpenLand, eye);
  EXPECT_EQ(fit.halfSize().x, ShadowFit::kMaxHalfSize);
  for (Vec3 p : {Vec3{0, 0, 3}, Vec3{-8, 0, 10}, Vec3{8, 0, 10}, Vec3{0, 0, 30}})
    EXPECT_TRUE(inside(clip(fit.viewProjection(), p))) << p.x << ", " << p.z;
}

}  // namespace
}  // namespace wb
