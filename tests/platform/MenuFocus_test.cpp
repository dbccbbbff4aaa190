/*
 * Checks how a controller moves through the controls on a screen. The choice of the next control
 * is tested on bare rectangles first; then a real screen is driven by pad buttons through the
 * engine's frames. There the Dpad moves the focus or shifts a focused slider, A clicks the focused
 * control and B goes back. When play has claimed the controller, the menus show no focus.
 */
#include "platform/ui/MenuFocus.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// Takes the centre of a control and works out its corner, so the distances between entries can be
// read straight from the layout. y grows downwards.
UiElement at(float x, float y, float w = 100, float h = 50) {
  return {nullptr, nullptr, Rect{x - w / 2, y - h / 2, w, h}, 1};
}

// Three in a column, one to the right of the middle one, one far off up and right.
const std::vector<UiElement> kLayout = {at(500, 100), at(500, 300), at(500, 500), at(800, 320),
                                        at(1500, 60)};

TEST(MenuFocus, NearestPicksTheControlAheadOverOneOffToTheSide) {
  struct Case {
    const char* what;
    std::size_t from;
    Vec2 direction;
    std::optional<std::size_t> to;
  };
  // Distance aside weighs against distance ahead. Going right from the top, index 3 is 300 ahead
  // and 220 aside and beats index 4, which is 1000 ahead and 40 aside. Going up from index 3,
  // index 4 is 260 ahead but 700 aside and loses to index 0, 220 ahead and 300 aside. Going right
  // from there, index 4 is 700 ahead and 260 aside, which is near enough to the line to be taken.
  const Case cases[] = {
      {"down the column", 0, {0, 1}, 1},
      {"up the column", 2, {0, -1}, 1},
      {"right, nearly level", 1, {1, 0}, 3},
      {"left back", 3, {-1, 0}, 1},
      {"up from the right one: far up-right is too far aside", 3, {0, -1}, 0},
      {"nothing below the last", 2, {0, 1}, std::nullopt},
      {"right from the top: the near one below-right before the far level one", 0, {1, 0}, 3},
      {"right from the middle one's neighbour on: far up-right within the cone", 3, {1, 0}, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MenuFocus::nearest(kLayout, kLayout[c.from].rect, c.direction), c.to) << c.what;
}

// A screen of a wide button over a volume slider, and a Back button at the top left.
struct MenuFocusScreen : EngineFixture {
  Slider* volume = nullptr;
  SceneObject *play = nullptr, *back = nullptr;
  std::vector<std::string> clicked;

  void SetUp() override {
    engine.setScreenSize({1920, 1080});
    start([this](Scene& s) {
      SceneObject& canvas = screenCanvas(s);
      // The largest of the three controls, at 600 by 200, which is why the first press puts the
      // focus here. Volume has the same left edge and width, so it lies straight below.
      play = &control(s, canvas, "Play", {660, 300}, {600, 200});
      back = &control(s, canvas, "Back", {40, 40}, {200, 100});
      SceneObject& v = s.create("Volume", &canvas);
      v.add<RectTransform>().at({0, 0}, {660, 700}, {600, 60});
      v.add<Image>();  // what takes a tap
      volume = &v.add<Slider>();
      volume->interactable = true;
      volume->maxValue = 10;
    });
    frames(1);
  }
  SceneObject& control(Scene& s, SceneObject& canvas, const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& o = s.create(name, &canvas);
    o.add<RectTransform>().at({0, 0}, at, size);
    o.add<Image>();
    // The name is captured by copy, because the parameter is a reference that may be gone when a
    // click comes.
    o.add<Button>().onClick.push_back([this, name] { clicked.push_back(name); });
    return o;
  }
  void press(PadButton b) {
    engine.input().padButton(b, true);
    frames(1);
    engine.input().padButton(b, false);
    frames(1);
  }
};

TEST_F(MenuFocusScreen, TheDpadMovesTheFocusASlidesTheSliderAndBGoesBack) {
  press(PadButton::DpadDown);
  EXPECT_EQ(engine.menuFocus().focused(), play) << "the first press shows the largest";
  EXPECT_TRUE(clicked.empty());
  press(PadButton::DpadDown);
  EXPECT_EQ(engine.menuFocus().focused(), &volume->object());
  press(PadButton::DpadRight);
  press(PadButton::DpadRight);
  // A twentieth of the range of 10 is 0.5, so two presses from 0 give 1.
  EXPECT_FLOAT_EQ(volume->value(), 1) << "two steps of a twentieth";
  // A focused slider takes left and right for itself but not up and down, so this moves the focus
  // back to Play.
  press(PadButton::DpadUp);
  press(PadButton::A);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Play"}));
  press(PadButton::B);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Play", "Back"})) << "B takes the screen's Back";
  // With no way back of its own on the screen, B is a tap of Escape, the back key.
  back->setActive(false);
  // Sent by hand and not through `press`, whose second frame would already have dropped the
  // release of Escape that is checked below.
  engine.input().padButton(PadButton::B, true);
  frames(1);
  EXPECT_EQ(clicked.size(), 2u);
  EXPECT_TRUE(engine.input().releasedThisFrame(Key::Escape));
  EXPECT_FALSE(engine.input().pad().pressedThisFrame(PadButton::B));
}

TEST_F(MenuFocusScreen, PlayKeepsTheControllerFromTheMenus) {
  engine.input().claimPadForPlay();
  frames(1);
  // Claimed again so that the claim stands in the frame that sees the press. Without it, this
  // press would bring up the focus, as the first one does in the test before.
  engine.input().claimPadForPlay();
  press(PadButton::DpadDown);
  EXPECT_EQ(engine.menuFocus().shown(engine), nullptr);
}

}  // namespace
}  // namespace wb
