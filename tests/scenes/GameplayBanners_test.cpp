#include <gtest/gtest.h>

#include "level/LevelManagerScript.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"
#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

struct ScreenSize {
  const char* name;
  Vec2 size;
};

// The wave and headshot banners, both shown, at the phone and tablet shapes: each is a slim
// band in the top part of the screen, clear of the top bar and of each other, so the middle
// of the screen where the fight is stays visible.
struct GameplayBanners : GameplayFixture, ::testing::WithParamInterface<ScreenSize> {};

TEST_P(GameplayBanners, SitAsSlimBandsUnderTheTopBarClearOfTheMiddle) {
  startLevel(2);
  LevelManagerScript& m = manager();
  m.WavesText->object().setActive(true);
  m.WavesText->text = " WAVE  2";
  m.headShotText->setActive(true);
  const Vec2 screen = GetParam().size;
  engine->setScreenSize(screen);
  const Rect wave = *UiLayout::rectOf(m.WavesText->object(), screen);
  const Rect head = *UiLayout::rectOf(*m.headShotText, screen);
  const Rect timer = *UiLayout::rectOf(*engine->scene().find("Timer"), screen);
  for (const Rect& r : {wave, head}) {
    EXPECT_LE(r.y + r.h, 0.3f * screen.y) << "reaches into the middle of the screen";
    EXPECT_LE(r.h, 0.07f * screen.y) << "taller than a slim band";
    EXPECT_GE(r.y, timer.y + timer.h) << "over the top bar";
  }
  EXPECT_GE(head.y, wave.y + wave.h) << "the banners overlap";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameplayBanners,
                         ::testing::Values(ScreenSize{"Wide16x9", {1280, 720}},
                                           ScreenSize{"Phone20x9", {2400, 1080}},
                                           ScreenSize{"Tablet4x3", {1024, 768}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wb
