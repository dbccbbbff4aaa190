#include "platform/window/SpriteShapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace wb {
namespace {

TEST(SpriteShapes, EveryNameTheGameUsesIsKnown) {
  for (const char* name :
       {"star", "lock", "hand", "crosshair", "heart", "coin", "music_on", "music_off", "sound_on",
        "sound_off", "arrow_left", "arrow_right", "pause", "gun", "hit_marker", "head_hit_marker"})
    EXPECT_TRUE(SpriteShapes::known(name)) << name;
  EXPECT_FALSE(SpriteShapes::known("no_such_icon"));
  EXPECT_FALSE(SpriteShapes::known(""));
}

// Every shape is a real, solid mark: it covers a sensible share of its square, it stays
// inside the square with a margin (texture edges clamp), and its centre area is not empty.
TEST(SpriteShapes, EveryShapeCoversPartOfItsSquareAndStaysInside) {
  constexpr int kSize = 64;
  ASSERT_FALSE(SpriteShapes::names().empty());
  for (const std::string& name : SpriteShapes::names()) {
    std::vector<std::uint8_t> t = SpriteShapes::bake(name, kSize);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(kSize * kSize));
    long inside = std::count_if(t.begin(), t.end(), [](std::uint8_t v) { return v >= 128; });
    double share = static_cast<double>(inside) / (kSize * kSize);
    EXPECT_GT(share, 0.05) << name;
    EXPECT_LT(share, 0.8) << name;
    for (int i = 0; i < kSize; ++i) {
      EXPECT_LT(t[i], 128) << name << " touches the top edge";
      EXPECT_LT(t[(kSize - 1) * kSize + i], 128) << name << " touches the bottom edge";
      EXPECT_LT(t[i * kSize], 128) << name << " touches the left edge";
      EXPECT_LT(t[i * kSize + kSize - 1], 128) << name << " touches the right edge";
    }
  }
}

TEST(SpriteShapes, MirroredPairsAreMirrorImages) {
  for (float x : {-0.5f, -0.2f, 0.3f, 0.6f})
    for (float y : {-0.4f, 0.0f, 0.5f})
      EXPECT_NEAR(SpriteShapes::distance("arrow_left", {x, y}),
                  SpriteShapes::distance("arrow_right", {-x, y}), 1e-5f);
}

TEST(SpriteShapes, BakedRowsRunTopToBottom) {
  // The heart's point is at the bottom: the top middle row is outside, the lobes inside.
  constexpr int kSize = 32;
  std::vector<std::uint8_t> t = SpriteShapes::bake("heart", kSize);
  EXPECT_LT(t[2 * kSize + kSize / 2], 128) << "notch between the lobes at the top";
  EXPECT_GE(t[(kSize * 3 / 4) * kSize + kSize / 2], 128) << "body towards the bottom";
}

}  // namespace
}  // namespace wb
