#include "platform/kit/PlayerControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"
#include "tests/kit/KitFixture.h"

namespace wb {
namespace {

// A player with its on-screen controls, and a dialog on a canvas above them that covers the
// screen and has one OK button, as a level's help dialog does.
struct CursorFixture : KitFixture {
  FpsPlayerRig rig;
  SceneObject* dialog = nullptr;
  Button* ok = nullptr;
  UiPointer pointer{engine};

  static SceneObject& canvas(Scene& s, const std::string& name, int sortOrder) {
    SceneObject& c = s.create(name);
    c.add<Canvas>().sortOrder = sortOrder;
    c.add<RectTransform>().fill();
    return c;
  }
  void SetUp() override {
    KitFixture::SetUp();
    floor();
    rig = buildFpsPlayer(*scene, {{0, 1, 0}, {}});
    buildPlayerControls(*scene, canvas(*scene, "Controls", 1), rig);
    dialog = &scene->create("Dialog", &canvas(*scene, "Dialogs", 2));
    dialog->add<RectTransform>().fill();
    dialog->add<Image>().raycastTarget = true;
    SceneObject& button = scene->create("OK", dialog);
    button.add<RectTransform>().at({0.5f, 0.8f}, {}, {300, 100});
    button.add<Image>().raycastTarget = true;
    ok = &button.add<Button>();
    ok->onClick.push_back([this] { dialog->setActive(false); });
    dialog->setActive(false);
  }

  bool locked() { return engine.input().cursorLocked(); }
  bool visible() { return engine.input().cursorVisible(); }
  void press(Key k) {
    engine.input().keyDown(k);
    frames(1);
    engine.input().keyUp(k);
    frames(1);
  }
  // A mouse click at a screen point as the window hands it to the UI while the cursor is free.
  void click(Vec2 at) {
    pointer.down(0, at);
    pointer.up(0, at);
    frames(1);
  }
  void clickOk() {
    auto rect = UiLayout::rectOf(ok->object(), screen());
    ASSERT_TRUE(rect);
    click(rect->center());
  }
  Vec2 screen() const { return engine.screenSize(); }
  Vec2 lookPad() const { return {screen().x * 0.75f, screen().y * 0.4f}; }
  Vec2 movePad() const { return {screen().x * 0.25f, screen().y * 0.4f}; }
};

TEST_F(CursorFixture, PlayTakesTheMouseOnStartAndTheControlsAtTheCentreAreNoModalScreen) {
  frames(1);
  EXPECT_FALSE(rig.controls->modalScreenUp());
  EXPECT_TRUE(locked());
  EXPECT_FALSE(visible());
}

TEST_F(CursorFixture, ADialogFreesTheCursorAndItsButtonTakesTheClick) {
  frames(1);
  dialog->setActive(true);
  frames(1);
  EXPECT_TRUE(rig.controls->modalScreenUp());
  EXPECT_FALSE(locked());
  EXPECT_TRUE(visible());
  clickOk();
  EXPECT_FALSE(dialog->activeSelf()) << "the OK button was clicked";
  EXPECT_TRUE(locked()) << "play had the mouse when the dialog came: closing it hands it back";
  EXPECT_FALSE(visible());
}

TEST_F(CursorFixture, ADialogOverAFreedMouseLeavesItFreeWhenItCloses) {
  frames(1);
  press(Key::Tab);
  ASSERT_FALSE(locked());
  dialog->setActive(true);
  frames(1);
  clickOk();
  EXPECT_FALSE(locked()) << "clicking OK is no click into the world";
  EXPECT_TRUE(visible());
}

// The help dialog of a level is up from the first frame, before play ever had the mouse.
TEST_F(CursorFixture, AfterADialogUpFromTheStartTheMouseIsLockedOnlyOnceThePlayerTakesIt) {
  dialog->setActive(true);
  frames(1);
  dialog->setActive(false);
  frames(3);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(visible());
  click(lookPad());
  EXPECT_TRUE(locked());
  EXPECT_FALSE(visible());
}

// Each way of taking the mouse back after a dialog closed over a freed mouse.
TEST_F(CursorFixture, TheMouseIsTakenByAClickOnEitherPadAClickOffTheUiOrTab) {
  struct Case {
    const char* name;
    std::function<void(CursorFixture&)> take;
  };
  const Case cases[] = {
      {"look pad", [](CursorFixture& f) { f.click(f.lookPad()); }},
      {"move pad", [](CursorFixture& f) { f.click(f.movePad()); }},
      {"mouse button off the UI", [](CursorFixture& f) { f.press(Key::MouseLeft); }},
      {"Tab", [](CursorFixture& f) { f.press(Key::Tab); }},
  };
  frames(1);
  for (const Case& c : cases) {
    press(Key::Tab);
    dialog->setActive(true);
    frames(1);
    dialog->setActive(false);
    frames(1);
    ASSERT_FALSE(locked()) << c.name;
    c.take(*this);
    EXPECT_TRUE(locked()) << c.name;
  }
}

// Clicks that take the mouse back, each with the cursor free: none may fire the gun, and only
// a press made once the mouse is taken is a shot.
TEST_F(CursorFixture, TheClickThatTakesTheMouseNeverFires) {
  struct Case {
    const char* name;
    std::function<void(CursorFixture&)> freeTheMouse;
  };
  const Case cases[] = {
      {"Tab", [](CursorFixture& f) { f.press(Key::Tab); }},
      {"a dialog closed over a freed mouse",
       [](CursorFixture& f) {
         f.press(Key::Tab);  // so closing the dialog does not take the mouse itself
         f.dialog->setActive(true);
         f.frames(1);
         f.clickOk();
       }},
      {"controls hidden (the level's end)",
       [](CursorFixture& f) {
         f.press(Key::Tab);
         f.rig.controlsPanel->setActive(false);
       }},
  };
  frames(1);
  Weapon* gun = rig.weapons->current();
  ASSERT_NE(gun, nullptr);
  for (const Case& c : cases) {
    rig.controlsPanel->setActive(true);
    frames(60);  // the gun drawn or its last shot cooled down: it fires at a press
    c.freeTheMouse(*this);
    ASSERT_FALSE(locked()) << c.name;
    ASSERT_TRUE(gun->ready()) << c.name;
    const int ammo = gun->ammoInMagazine;
    // Held over several frames: neither the press nor the hold is a shot.
    engine.input().keyDown(Key::MouseLeft);
    frames(20);
    EXPECT_TRUE(locked()) << c.name;
    EXPECT_EQ(gun->ammoInMagazine, ammo) << c.name;
    engine.input().keyUp(Key::MouseLeft);
    frames(20);
    press(Key::MouseLeft);
    EXPECT_EQ(gun->ammoInMagazine, ammo - 1) << c.name << ": the next press fires";
    gun->ammoInMagazine = ammo;
  }
}

TEST_F(CursorFixture, TabTogglesDuringPlayButNeverLocksOverADialog) {
  frames(1);
  press(Key::Tab);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(visible());
  press(Key::Tab);
  EXPECT_TRUE(locked());
  dialog->setActive(true);
  press(Key::Tab);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(visible());
}

TEST_F(CursorFixture, FingersAndTheControlButtonsDoNotTakeTheMouse) {
  frames(1);
  press(Key::Tab);
  ASSERT_FALSE(locked());
  // A finger on the look pad: the touch list holds it while the UI hears of the release.
  engine.input().setTouches({Touch{1, lookPad(), {}, Touch::Phase::Began}});
  pointer.down(1, lookPad());
  pointer.up(1, lookPad());
  frames(1);
  engine.input().setTouches({});
  EXPECT_FALSE(locked()) << "a finger";
  SceneObject* reload = rig.controlsPanel->findChild("RELOAD");
  ASSERT_NE(reload, nullptr);
  click(UiLayout::rectOf(*reload, screen())->center());
  EXPECT_FALSE(locked()) << "the RELOAD button";
}

TEST_F(CursorFixture, AnyUiOverTheCentreOtherThanTheControlsIsModalUnlessItLetsTapsThrough) {
  frames(1);
  dialog->get<Image>()->raycastTarget = false;
  dialog->setActive(true);
  ok->object().setActive(false);
  frames(1);
  EXPECT_TRUE(locked()) << "a see-through overlay";
  dialog->get<Image>()->raycastTarget = true;
  frames(1);
  EXPECT_FALSE(locked()) << "a blocking panel without a button (the loading panel)";
}

TEST_F(CursorFixture, ASwitchedOffPlayerGivesTheMouseBack) {
  frames(1);
  ASSERT_TRUE(locked());
  rig.root->setActive(false);
  EXPECT_FALSE(locked());
  EXPECT_TRUE(visible());
  rig.root->setActive(true);
  frames(1);
  EXPECT_FALSE(locked()) << "coming back, the player takes the mouse again";
}

TEST_F(CursorFixture, WithoutLockOnStartTheCursorStaysFreeUntilAClick) {
  rig.controls->lockCursorOnStart = false;
  frames(2);
  EXPECT_FALSE(locked());
  click(lookPad());
  EXPECT_TRUE(locked());
}

}  // namespace
}  // namespace wb

namespace wb {
namespace {

// The player's look settings: each device's turn is its tuned sensitivity times its own factor,
// the other devices' factors do not touch it, and the inverted look flips only the vertical.
TEST_F(CursorFixture, LookSpeedScalesPerDeviceAndInvertFlipsTheVerticalOnly) {
  struct Case {
    const char* name;
    bool mouse;  // else a drag on the look pad
    float mouseScale, touchScale;
    bool invert;
  };
  const Case cases[] = {
      {"mouse as tuned", true, 1, 1, false},   {"mouse doubled", true, 2, 0.5f, false},
      {"mouse inverted", true, 1, 3, true},    {"touch as tuned", false, 1, 1, false},
      {"touch halved", false, 3, 0.5f, false}, {"touch inverted", false, 1, 1.5f, true},
  };
  frames(1);
  ASSERT_TRUE(locked()) << "mouse look needs the mouse taken";
  PlayerControls& c = *rig.controls;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.mouseLookScale = k.mouseScale;
    c.touchLookScale = k.touchScale;
    c.gamepadLookScale = 7;  // read by the gamepad only
    c.invertY = k.invert;
    const Vec2 moved{10, 4};
    if (k.mouse)
      engine.input().addMouseMotion(moved.x, moved.y);
    else
      c.lookDrag({moved.x, -moved.y});  // screen y grows downward: dragging up looks up
    const float perUnit =
        k.mouse ? c.mouseSensitivity * k.mouseScale : c.touchSensitivity * k.touchScale;
    const Vec2 look = c.takeLook();
    EXPECT_FLOAT_EQ(look.x, moved.x * perUnit);
    EXPECT_FLOAT_EQ(look.y, moved.y * perUnit * (k.invert ? -1.0f : 1.0f));
    engine.input().endFrame();
  }
}

}  // namespace
}  // namespace wb
