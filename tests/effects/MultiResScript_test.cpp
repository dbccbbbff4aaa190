/*
 * Checks how MultiResScript scales a sprite to fill an orthographic camera's view, once, for
 * several screen shapes. The screen size is set before the scene is built, because the fit is made
 * from the size found at that time.
 */
#include "effects/MultiResScript.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

struct MultiResTest : EngineFixture {
  SceneObject* background = nullptr;
  Camera* camera = nullptr;
  void build(bool withSprite, Vec2 spritePixels = {2000, 1000}) {
    start([&](Scene& s) {
      camera = &s.create("Main Camera").add<Camera>();
      camera->orthographic = true;
      camera->orthographicSize = 5;
      background = &s.create("Background");
      // A scale other than 1 shows that the fit replaces the old scale, and that without a sprite
      // it is left alone.
      background->localScale = {3, 3, 3};
      if (withSprite) background->add<SpriteRenderer>().sprite.size = spritePixels;
      background->add<MultiResScript>();
    });
  }
};

TEST_F(MultiResTest, FitsA20By10SpriteToA1920By1080ScreenWithOrthographicSize5) {
  engine.setScreenSize({1920, 1080});
  build(true);  // 2000 x 1000 pixels = 20 x 10 units
  frames(1);
  // The view is 2 * 5 = 10 units high and 10 * 1920 / 1080 = 17.78 wide; 17.78 / 20 gives 0.8889
  // and 10 / 10 gives 1.
  EXPECT_NEAR(background->localScale.x, 0.8889f, 1e-4f);
  EXPECT_NEAR(background->localScale.y, 1.0f, 1e-6f);
  EXPECT_EQ(background->localScale.z, 0.0f);
}

TEST_F(MultiResTest, WideScreenStretchesOnlyTheWidth) {
  engine.setScreenSize({2400, 1080});  // 20:9
  build(true);
  frames(1);
  EXPECT_NEAR(background->localScale.x, 10.0f * 2400 / 1080 / 20, 1e-4f);
  EXPECT_NEAR(background->localScale.y, 1.0f, 1e-6f);
}

TEST_F(MultiResTest, WithoutASpriteRendererTheScaleIsUntouched) {
  build(false);
  frames(1);
  EXPECT_EQ(background->localScale, (Vec3{3, 3, 3}));
}

TEST_F(MultiResTest, ResizesOnceAndNotWhenTheScreenChangesLater) {
  engine.setScreenSize({1920, 1080});
  build(true);
  frames(1);
  Vec3 fitted = background->localScale;
  // A new fit to this portrait screen would give an x scale of about 0.28.
  engine.setScreenSize({1080, 1920});
  frames(5);
  EXPECT_EQ(background->localScale, fitted);
}

}  // namespace
}  // namespace wb
