/*
 * Steps ShaderControls frame by frame and reads the offsets it writes into two shared materials.
 * Two of the offsets scroll by a fixed amount per frame and wrap to zero, while the others stay at
 * their stored values. Private state is read and changed through the component's reflected fields,
 * and the rest through the materials' vector maps.
 */
#include "effects/ShaderControls.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

struct ShaderControlsTest : EngineFixture {
  ShaderControls* controls = nullptr;
  std::shared_ptr<Material> first = std::make_shared<Material>();
  std::shared_ptr<Material> second = std::make_shared<Material>();

  void build(bool withMaterials) {
    start([&](Scene& s) {
      controls = &s.create("Water").add<ShaderControls>();
      // Both materials stay owned by the fixture as well, so the tests can inspect them directly.
      if (withMaterials) controls->Mats = {first, second};
    });
  }
  // Reads a numeric field by its reflected name. The name must exist, since the result of
  // findField is dereferenced unchecked, and the field must be held as a double or std::get
  // throws.
  float fieldValue(const std::string& name) {
    Reflection r;
    controls->reflect(r);
    return static_cast<float>(std::get<double>(r.findField(name)->get()));
  }
};

using Vec4 = std::array<float, 4>;

TEST_F(ShaderControlsTest, FirstFrameSetsTheDirectionFlagsAndDistance) {
  build(true);
  frames(1);
  EXPECT_EQ(fieldValue("distance"), 20.0f);
  Reflection r;
  controls->reflect(r);
  EXPECT_EQ(std::get<bool>(r.findField("direcao")->get()), true);
  EXPECT_EQ(std::get<bool>(r.findField("mudandoDeDirecao")->get()), false);
  EXPECT_EQ(std::get<std::int64_t>(r.findField("curve")->get()), 0);
}

TEST_F(ShaderControlsTest, EveryMaterialGetsAllFiveOffsetsAsFourVectors) {
  build(true);
  frames(3);
  for (const auto& mat : {first, second}) {
    EXPECT_EQ(mat->vector("_QOffset_cp"), (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(mat->vector("_QOffset_a1"), (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(mat->vector("_QOffset_l1"), (Vec4{0, 0, 0, 0}));
    EXPECT_EQ(mat->vectors.count("_QOffset_cp"), 1u) << "zero offsets are still written";
    // The steps are added one at a time to repeat the component's own single-precision rounding; a
    // product such as 3 * 0.01f could differ in the last bit and fail the exact comparison.
    EXPECT_EQ(mat->vector("_QOffset_a2"), (Vec4{0, 0.0f - 0.01f - 0.01f - 0.01f, 0, 0}));
    EXPECT_EQ(mat->vector("_QOffset_l2"), (Vec4{0, 0.0f + 0.02f + 0.02f + 0.02f, 0, 0}));
  }
}

// The step counts frames: in single precision the falling offset passes -1 on the 101st step
// and the rising one passes 1 on the 51st, and each jumps back to 0 on that frame.
TEST_F(ShaderControlsTest, OffsetsWrapToZeroOnThe101stAnd51stFrame) {
  build(true);
  frames(50);
  EXPECT_LT(first->vector("_QOffset_l2")[1], 1.0f);
  EXPECT_GT(first->vector("_QOffset_l2")[1], 0.99f);
  frames(1);
  EXPECT_EQ(first->vector("_QOffset_l2")[1], 0.0f) << "51st frame wraps";
  // This brings the total to 100 frames, one short of the wrap of the falling offset.
  frames(49);
  EXPECT_GT(first->vector("_QOffset_a2")[1], -1.0f) << "100th step stays just above -1";
  EXPECT_LT(first->vector("_QOffset_a2")[1], -0.99f);
  frames(1);
  EXPECT_EQ(first->vector("_QOffset_a2")[1], 0.0f) << "101st frame wraps";
  // 101 frames less the 51 of the first cycle leave 50 steps of 0.02.
  EXPECT_GT(first->vector("_QOffset_l2")[1], 0.99f) << "50 steps into its second cycle";
  frames(1);
  EXPECT_EQ(first->vector("_QOffset_l2")[1], 0.0f) << "wraps again every 51 frames";
}

TEST_F(ShaderControlsTest, FrozenGameTimeDoesNotStopTheFrameSteps) {
  build(true);
  engine.setTimeScale(0);
  frames(10);
  // Ten steps of 0.02, the same as at normal time scale.
  EXPECT_NEAR(first->vector("_QOffset_l2")[1], 0.2f, 1e-5f);
}

TEST_F(ShaderControlsTest, EmptyMaterialListStillAdvancesBothOffsets) {
  build(false);
  frames(5);
  EXPECT_NEAR(controls->offsetA2().y, -0.05f, 1e-6f);
  EXPECT_NEAR(controls->offsetL2().y, 0.10f, 1e-6f);
}

TEST_F(ShaderControlsTest, FirstThreeOffsetsAreNotWrittenOnceOffsetCpIsAtMinusTwo) {
  build(true);
  frames(1);
  Reflection r;
  controls->reflect(r);
  r.findField("Offset_cp.x")->set(FieldValue{-2.0});
  // The first frame already wrote these entries, so they are removed to let the counts show only
  // what the next frame writes.
  first->vectors.clear();
  frames(1);
  EXPECT_EQ(first->vectors.count("_QOffset_cp"), 0u);
  EXPECT_EQ(first->vectors.count("_QOffset_a1"), 0u);
  EXPECT_EQ(first->vectors.count("_QOffset_a2"), 1u) << "the scrolling offsets always go";
  EXPECT_EQ(first->vectors.count("_QOffset_l2"), 1u);
}

}  // namespace
}  // namespace wb
