/*
 * Drives a BannerFade through its hold, its fade and a second showing, and reads the alpha of an
 * image and of a child label. The fixture leaves the banner hidden after the scene is built, so
 * each test starts the timing itself by activating it.
 */
#include "effects/BannerFade.h"

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// A banner card (an image at 0.8 alpha) with a label under it, shown and hidden by hand.
struct BannerFadeTest : EngineFixture {
  SceneObject* banner = nullptr;
  Image* card = nullptr;
  TextLabel* text = nullptr;
  void SetUp() override {
    start([&](Scene& s) {
      banner = &s.create("Banner");
      card = &banner->add<Image>();
      card->color = Color{1, 0, 0, 0.8f};
      text = &s.create("Text", banner).add<TextLabel>();
      text->color = Color{1, 1, 1, 1};
      auto& fade = banner->add<BannerFade>();
      fade.holdSeconds = 1;
      fade.fadeSeconds = 0.5f;
      banner->setActive(false);
    });
  }
};

TEST_F(BannerFadeTest, HoldsAtFullStrengthThenFadesOutWhileStayingShown) {
  banner->setActive(true);
  // 55 frames are about 0.92 s, still inside the 1 s hold.
  frames(55);
  EXPECT_FLOAT_EQ(card->color.a, 0.8f);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  frames(20);  // 1.25 s: half way through the fade
  // Each graphic fades from its own alpha: half of 0.8 is 0.4, half of 1 is 0.5.
  EXPECT_NEAR(card->color.a, 0.4f, 0.03f);
  EXPECT_NEAR(text->color.a, 0.5f, 0.04f);
  frames(30);
  EXPECT_FLOAT_EQ(card->color.a, 0);
  EXPECT_FLOAT_EQ(text->color.a, 0);
  EXPECT_TRUE(banner->activeSelf()) << "only what is drawn fades, the banner stays shown";
}

TEST_F(BannerFadeTest, ShowingAgainRestoresItsOwnStrength) {
  banner->setActive(true);
  frames(120);
  banner->setActive(false);
  // No frame runs after this, so the alphas must be restored by the activation itself.
  banner->setActive(true);
  EXPECT_FLOAT_EQ(card->color.a, 0.8f);
  EXPECT_FLOAT_EQ(text->color.a, 1);
}

TEST_F(BannerFadeTest, FrozenGameTimeHoldsTheFade) {
  banner->setActive(true);
  // About 1.17 s, a third of the way into the fade.
  frames(70);
  const float before = text->color.a;
  engine.setTimeScale(0);
  frames(60);
  EXPECT_FLOAT_EQ(text->color.a, before);
}

}  // namespace
}  // namespace wb
