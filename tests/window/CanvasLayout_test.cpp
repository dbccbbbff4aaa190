#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"
#include "scenes/SceneCatalog.h"
#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

struct Screen {
  int width, height;
  const char* name;
};

// The showcase screen carries every kind of widget in the corners and at the edges, as the
// game's screens do: at phone shapes from 16:9 to 20:9 none may leave the screen, and each
// button must show its own colour where a tap would land.
struct CanvasLayout : RenderFixture, ::testing::WithParamInterface<Screen> {
  void SetUp() override {
    RenderFixture::SetUp();
    if (!gl) return;
    registerRenderShowcaseScenes(engine);
    engine.startScene("RenderShowcase");
  }
};

TEST_P(CanvasLayout, EveryWidgetStaysOnScreenAndButtonsShowTheirColourAtTheirCentre) {
  const Screen& screen = GetParam();
  Pixels px = render(screen.width, screen.height);
  int buttons = 0;
  for (const UiElement& e : UiLayout::layout(engine.scene(), engine.screenSize())) {
    const SceneObject& o = *e.object;
    bool widget = o.get<Button>() || o.get<Slider>() || o.get<TextLabel>();
    if (!widget) continue;
    EXPECT_GE(e.rect.x, 0) << o.path() << " at " << screen.name;
    EXPECT_GE(e.rect.y, 0) << o.path() << " at " << screen.name;
    EXPECT_LE(e.rect.x + e.rect.w, static_cast<float>(screen.width)) << o.path();
    EXPECT_LE(e.rect.y + e.rect.h, static_cast<float>(screen.height)) << o.path();
    const Button* b = o.get<Button>();
    if (!b) continue;
    ++buttons;
    UiHit hit = UiLayout::hitTest(engine.scene(), engine.screenSize(), e.rect.center());
    EXPECT_EQ(hit.handler, b) << o.path() << " is covered at " << screen.name;
    // Sample left of centre at a quarter of the height: clear of the caption's letters.
    const Image* img = b->targetGraphic;
    Color expected{img->color.r * b->normalTint.r, img->color.g * b->normalTint.g,
                   img->color.b * b->normalTint.b, 1};
    Vec2 p{e.rect.x + e.rect.w * 0.12f, e.rect.y + e.rect.h * 0.5f};
    EXPECT_TRUE(Pixels::near(px.at(p.x, p.y), expected, 0.06f))
        << o.path() << " at " << screen.name << ": " << printColor(px.at(p.x, p.y));
  }
  EXPECT_GE(buttons, 6);
}

INSTANTIATE_TEST_SUITE_P(
    PhoneShapes, CanvasLayout,
    ::testing::Values(Screen{1920, 1080, "16:9"}, Screen{1280, 720, "16:9 small"},
                      Screen{2340, 1080, "19.5:9"}, Screen{2400, 1080, "20:9"}),
    [](const auto& test) {
      return std::to_string(test.param.width) + "x" + std::to_string(test.param.height);
    });

}  // namespace
}  // namespace wb
