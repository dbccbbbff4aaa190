#include "platform/window/WindowInput.h"

#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace wb {
namespace {

// A 1920 x 1080 screen with one button covering the left half.
struct InputTest : ::testing::Test {
  InputTest() : engine(config()), input(engine) {
    engine.scenes().add("S", [this](Scene& s) {
      SceneObject& c = s.create("Canvas");
      c.add<Canvas>();
      c.add<RectTransform>().fill();
      SceneObject& b = s.create("Button", &c);
      b.add<RectTransform>().at({0, 0}, {0, 0}, {960, 1080});
      b.add<Image>();
      b.add<Button>().onClick.push_back([this] { ++clicks; });
    });
    engine.startScene("S");
    engine.setScreenSize({1920, 1080});
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  Engine engine;
  WindowInput input;
  int clicks = 0;
};

TEST_F(InputTest, MouseClickOnAButtonClicksItAndIsNotAGameClick) {
  input.mouseButton(Key::MouseLeft, true, {300, 500});
  EXPECT_FALSE(engine.input().held(Key::MouseLeft));
  input.mouseButton(Key::MouseLeft, false, {300, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, MouseClickAwayFromTheUiIsHeldAsMouseLeft) {
  input.mouseButton(Key::MouseLeft, true, {1500, 500});
  EXPECT_TRUE(engine.input().held(Key::MouseLeft));
  input.mouseButton(Key::MouseLeft, false, {1500, 500});
  EXPECT_FALSE(engine.input().held(Key::MouseLeft));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, WithTheCursorLockedClicksGoToTheGameEvenOverButtons) {
  engine.input().setCursorLocked(true);
  input.mouseButton(Key::MouseLeft, true, {300, 500});
  EXPECT_TRUE(engine.input().held(Key::MouseLeft));
  input.mouseButton(Key::MouseLeft, false, {300, 500});
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, MouseMotionFeedsTheAxesWithUpPositive) {
  input.mouseMotion({100, 100}, {12, 5});
  input.mouseMotion({110, 100}, {3, -2});
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 15);
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse Y"), -3);
}

TEST_F(InputTest, FingersBecomeTouchesThroughTheirPhasesAndTapButtons) {
  input.finger(7, WindowInput::FingerEvent::Down, {200, 300});
  input.finger(9, WindowInput::FingerEvent::Down, {1500, 300});
  ASSERT_EQ(engine.input().touches().size(), 2u);
  EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Began);
  engine.frame(1.0 / 60);
  input.afterFrame();
  input.finger(9, WindowInput::FingerEvent::Move, {1540, 280});
  const Touch& moved = engine.input().touches()[1];
  EXPECT_EQ(moved.phase, Touch::Phase::Moved);
  EXPECT_EQ(moved.delta, (Vec2{40, -20}));
  EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Stationary);
  input.finger(7, WindowInput::FingerEvent::Up, {200, 300});
  EXPECT_EQ(clicks, 1) << "the first finger tapped the button";
  EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Ended);
  engine.frame(1.0 / 60);
  input.afterFrame();
  input.finger(9, WindowInput::FingerEvent::Up, {1540, 280});
  EXPECT_EQ(engine.input().touches().size(), 1u) << "the ended finger is gone";
}

TEST(WindowInputKeys, BackKeyAndEscapeAreBothEscape) {
  // SDL scancodes: Escape 41, AC Back 270, A 4, Z 29, 1 30, 0 39, F1 58, F12 69.
  struct Case {
    int scancode;
    Key key;
  };
  for (const Case& c :
       {Case{41, Key::Escape}, Case{270, Key::Escape}, Case{4, Key::A}, Case{29, Key::Z},
        Case{30, Key::Num1}, Case{39, Key::Num0}, Case{58, Key::F1}, Case{69, Key::F12},
        Case{44, Key::Space}, Case{225, Key::LeftShift}, Case{100, Key::Unknown}})
    EXPECT_EQ(WindowInput::keyFor(c.scancode), c.key) << c.scancode;
}

}  // namespace
}  // namespace wb
