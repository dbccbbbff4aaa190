/*
 * Checks which boxes a camera's view keeps, and how a box is carried through a transform. A
 * Frustum is built from a view-projection matrix and asked about axis-aligned boxes.
 */
#include "platform/window/Frustum.h"

#include <gtest/gtest.h>

namespace wb {
namespace {

// A camera at the origin looking along +Z, 60 degrees up and down, 0.3 to 100 m.
const Mat4 kViewProj = Mat4::perspective(60, 16.0f / 9, 0.3f, 100);

Bounds cube(Vec3 centre, float half = 0.5f) {
  return {centre - Vec3{half, half, half}, centre + Vec3{half, half, half}};
}

TEST(Frustum, KeepsBoxesInOrAcrossTheViewAndDropsThoseWhollyOutside) {
  const Frustum view(kViewProj);
  // At 10 m the view reaches 10 * tan 30 = 5.77 m up and 5.77 * 16 / 9 = 10.26 m sideways. The box
  // on the left edge spans x from -11.8 to -9.8, so it is partly inside.
  struct Case {
    const char* what;
    Bounds box;
    bool seen;
  } cases[] = {
      {"ahead", cube({0, 0, 10}), true},
      {"behind", cube({0, 0, -5}), false},
      {"round the eye", cube({0, 0, 0}), true},
      {"far off to the right", cube({40, 0, 10}), false},  // the edge is 10.3 m out
      {"straddling the left edge", cube({-10.8f, 0, 10}, 1), true},
      {"above", cube({0, 30, 10}), false},
      {"past the far plane", cube({0, 0, 120}), false},
      {"a floor under the camera reaching ahead", {{-50, -1, -50}, {50, 0, 50}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(view.intersects(c.box), c.seen) << c.what;
}

TEST(Bounds, TransformedBoxHoldsTheRotatedAndScaledCorners) {
  Bounds unit = cube({0, 0, 0});
  // The result is again axis-aligned, so the turned square needs its half diagonal of 1.41 m each
  // way.
  Bounds b = Bounds::transformed(unit, Mat4::trs({1, 2, 3}, Quat::euler(0, 45), {2, 1, 2}));
  const float reach = std::sqrt(2.0f);  // a 2 m square turned 45 degrees
  EXPECT_NEAR(b.min.x, 1 - reach, 1e-4f);
  EXPECT_NEAR(b.max.z, 3 + reach, 1e-4f);
  EXPECT_NEAR(b.min.y, 1.5f, 1e-4f);
  EXPECT_NEAR(b.max.y, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace wb
