/*
 * Feeds mouse, finger, key and controller events into WindowInput and checks what reaches the
 * engine's input state and the UI. The fixture runs a small scene whose single button counts its
 * clicks, so a test can tell whether an event went to the UI or to the game. The controller test
 * builds its own engine with real physics and plays a registered game scene. Where frames matter,
 * events go in first, then `engine.frame` runs, then `input.afterFrame`, which lets touches move
 * on to their next phase.
 */
#include "platform/window/WindowInput.h"

#include <gtest/gtest.h>

#include "level/LevelManagerScript.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/VirtualGamepad.h"
#include "platform/window/WindowAppServices.h"
#include "scenes/SceneCatalog.h"
#include "tests/support/SkipUnlessCi.h"

namespace wb {
namespace {

// A 1920 x 1080 screen with one button covering the left half.
struct InputTest : ::testing::Test {
  InputTest() : engine(config()), input(engine) {
    // The builder captures `this`, so the scene's button counts into this fixture's own `clicks`;
    // the fixture therefore has to outlive the scene.
    engine.scenes().add("S", [this](Scene& s) {
      SceneObject& c = s.create("Canvas");
      c.add<Canvas>();
      c.add<RectTransform>().fill();
      SceneObject& b = s.create("Button", &c);
      // The button spans x from 0 to 960, so the tests use x = 300 or 200 for a hit and x = 1500
      // for a miss.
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
  // Declared before `input`, whose constructor takes it: members are built in declaration order
  // and destroyed in reverse, so the engine is there for the whole life of `input`.
  Engine engine;
  WindowInput input;
  int clicks = 0;
};

// The held check sits between press and release, because after the release it would be false
// whoever had taken the press.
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

// The point is the same one that clicks the button in the first test; only the cursor lock
// differs, so the lock alone decides who gets the press.
TEST_F(InputTest, WithTheCursorLockedClicksGoToTheGameEvenOverButtons) {
  engine.input().setCursorLocked(true);
  input.mouseButton(Key::MouseLeft, true, {300, 500});
  EXPECT_TRUE(engine.input().held(Key::MouseLeft));
  input.mouseButton(Key::MouseLeft, false, {300, 500});
  EXPECT_EQ(clicks, 0);
}

// No frame runs between the two motions, so their deltas add up: 12 + 3 = 15 across, and 5 - 2 = 3
// down the window, which reads as -3 because the axis counts up as positive.
TEST_F(InputTest, MouseMotionFeedsTheAxesWithUpPositive) {
  input.mouseMotion({100, 100}, {12, 5});
  input.mouseMotion({110, 100}, {3, -2});
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse X"), 15);
  EXPECT_FLOAT_EQ(engine.input().axis("Mouse Y"), -3);
}

// Touches keep the order in which the fingers went down, so index 0 is finger 7 and index 1 is
// finger 9 throughout. The second finger lands outside the button and must not disturb the tap of
// the first.
TEST_F(InputTest, FingersBecomeTouchesThroughTheirPhasesAndTapButtons) {
  input.finger(7, WindowInput::FingerEvent::Down, {200, 300});
  input.finger(9, WindowInput::FingerEvent::Down, {1500, 300});
  ASSERT_EQ(engine.input().touches().size(), 2u);
  EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Began);
  // Until a frame has passed both touches are still in their first phase. Afterwards the finger
  // that gets no event reads as Stationary, and the other one as Moved.
  engine.frame(1.0 / 60);
  input.afterFrame();
  input.finger(9, WindowInput::FingerEvent::Move, {1540, 280});
  const Touch& moved = engine.input().touches()[1];
  EXPECT_EQ(moved.phase, Touch::Phase::Moved);
  // The delta is the new position less the old one, 1540 - 1500 = 40 and 280 - 300 = -20; unlike
  // the mouse axis, its y is not turned round.
  EXPECT_EQ(moved.delta, (Vec2{40, -20}));
  EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Stationary);
  input.finger(7, WindowInput::FingerEvent::Up, {200, 300});
  EXPECT_EQ(clicks, 1) << "the first finger tapped the button";
  EXPECT_EQ(engine.input().touches()[0].phase, Touch::Phase::Ended);
  // An ended touch stays in the list until this frame is over, so game code has a frame in which
  // to see the Ended phase.
  engine.frame(1.0 / 60);
  input.afterFrame();
  input.finger(9, WindowInput::FingerEvent::Up, {1540, 280});
  // Finger 9 has just ended but is still listed, which is why one touch is left and not none.
  EXPECT_EQ(engine.input().touches().size(), 1u) << "the ended finger is gone";
}

TEST(WindowInputKeys, BackKeyAndEscapeAreBothEscape) {
  // SDL scancodes: Escape 41, AC Back 270, A 4, Z 29, 1 30, 0 39, F1 58, F12 69.
  struct Case {
    int scancode;
    Key key;
  };
  // The last case has no key of its own and must come out as Unknown. The scancode is streamed
  // into the message so that a failure names its case.
  for (const Case& c :
       {Case{41, Key::Escape}, Case{270, Key::Escape}, Case{4, Key::A}, Case{29, Key::Z},
        Case{30, Key::Num1}, Case{39, Key::Num0}, Case{58, Key::F1}, Case{69, Key::F12},
        Case{44, Key::Space}, Case{225, Key::LeftShift}, Case{100, Key::Unknown}})
    EXPECT_EQ(WindowInput::keyFor(c.scancode), c.key) << c.scancode;
}

// A controller made in software plays a level through SDL's controller events: plugged in it
// is the pad, its A works the menu focus, its stick turns the view, its trigger fires, the
// game's rumble reaches it, and pulling it out pauses the level.
TEST(WindowInputGamepad, AVirtualControllerPlaysALevel) {
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  config.physicsFactory = [](Scene& s) { return std::make_unique<BulletPhysicsWorld>(s); };
  config.app = std::make_unique<WindowAppServices>();
  Engine engine(std::move(config));
  registerGameScenes(engine);
  // Mode and level are stored before the scene starts, so its scripts find them when they first
  // read the store.
  engine.store().setInt("Mode", 0);
  engine.store().setInt("Level", 1);
  engine.startScene("GamePlay 4");
  WindowInput input(engine);
  std::string why;
  if (!input.openControllers(why)) WB_SKIP_UNLESS_CI() << "no controller support: " << why;
  VirtualGamepad pad;
  if (!pad.attach(why)) WB_SKIP_UNLESS_CI() << "no virtual joysticks: " << why;
  // Runs `n` frames of a sixtieth of a second in the order described above. Changes made to `pad`
  // reach the game only through this helper, so each needs at least one frame before its effect is
  // checked.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      VirtualGamepad::deliverEvents(input);
      engine.frame(1.0 / 60);
      input.afterFrame();
    }
  };
  // The button is down for one frame and up for the next; without the second frame two presses in
  // a row would look like one long hold.
  auto press = [&](PadButton b) {
    pad.button(b, true);
    frames(1);
    pad.button(b, false);
    frames(1);
  };
  // Plugging in is an event too, so the pad is not open until a frame has delivered it.
  frames(1);
  ASSERT_EQ(input.controllersOpen(), 1u);
  EXPECT_TRUE(engine.input().pad().connected());

  auto* level = engine.scene().findFirst<LevelManagerScript>();
  ASSERT_NE(level, nullptr);
  SceneObject* help = engine.scene().findPath("Canvas/HelpDialogue");
  ASSERT_NE(help, nullptr);
  // The dialog must survive this press: the first A only brings up the focus, and the second one
  // acts on it.
  press(PadButton::A);  // shows the focus on OK
  EXPECT_TRUE(help->activeSelf());
  press(PadButton::A);
  EXPECT_FALSE(help->activeSelf()) << "A pressed the dialog's OK";

  auto* motor = engine.scene().findFirst<PlayerMotor>();
  ASSERT_NE(motor, nullptr);
  const float yaw = motor->yaw();
  pad.axis(PadAxis::RightX, 1);
  // 30 frames are half a second, about 80 degrees at full stick; the check asks for more than 60
  // to leave room for a ramp at the start.
  frames(30);
  pad.axis(PadAxis::RightX, 0);
  frames(1);
  EXPECT_GT(motor->yaw(), yaw + 60) << "half a second at 160 degrees a second";

  frames(3 * 60);  // the first wave is in and the countdown runs
  auto* weapons = engine.scene().findFirst<WeaponManager>();
  ASSERT_TRUE(weapons && weapons->current());
  // Read after the wait, so that the difference below comes from the trigger pull alone.
  const int rounds = weapons->current()->ammoInMagazine;
  pad.axis(PadAxis::RightTrigger, 1);
  frames(2);
  pad.axis(PadAxis::RightTrigger, 0);
  frames(2);
  EXPECT_EQ(weapons->current()->ammoInMagazine, rounds - 1) << "the trigger fired one round";

  engine.app().rumble({0.5f, 0.5f, 100});
  EXPECT_EQ(pad.rumbles(), 1) << "the game's rumble reached the controller";

  pad.detach();
  // The removal arrives as an event as well, so frames must run before the pad counts as gone and
  // the level pauses.
  frames(2);
  EXPECT_EQ(input.controllersOpen(), 0u);
  EXPECT_FALSE(engine.input().pad().connected());
  EXPECT_TRUE(level->ispaused) << "pulled out mid-level";
}

}  // namespace
}  // namespace wb
