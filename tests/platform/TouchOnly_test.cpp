/*
 * Checks a behaviour that keeps a list of objects inactive until the input has seen a touch. The
 * fixture builds a panel holding one Fire button and hands that button to the behaviour. The tests
 * then bring in a touch through the touch list, a simulated tap or a bare note to the input, and
 * look at whether the button is active and how often it fired.
 */
#include "platform/ui/TouchOnly.h"

#include <gtest/gtest.h>

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPointer.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// A panel of controls with a Fire button shown only on a touched screen.
struct TouchOnlyTest : EngineFixture {
  int shots = 0;
  SceneObject* panel = nullptr;
  SceneObject* fire = nullptr;

  void build(Scene& s) {
    panel = &s.create("Controls", &screenCanvas(s));
    panel->add<RectTransform>().fill();
    fire = &s.create("Fire", panel);
    fire->add<RectTransform>().at({1, 1}, {-200, -200}, {200, 200});
    fire->add<Image>();
    fire->add<Button>().onClick.push_back([this] { ++shots; });
    panel->add<TouchOnly>(std::vector<SceneObject*>{fire});
  }
  void SetUp() override {
    start([this](Scene& s) { build(s); });
  }
};

TEST_F(TouchOnlyTest, HiddenUntilTheFirstTouchThenShownForGood) {
  frames(1);
  EXPECT_FALSE(fire->activeSelf());
  engine.input().setTouches({Touch{1, {100, 100}, {}, Touch::Phase::Began}});
  EXPECT_TRUE(fire->activeSelf()) << "shown by the touch itself, before any frame";
  // With no finger on the screen any more, two further frames show that the button does not depend
  // on a touch being held.
  engine.input().setTouches({});
  frames(2);
  EXPECT_TRUE(fire->activeSelf());
}

TEST_F(TouchOnlyTest, ATapOnAHiddenControlIsATouchThatReachesIt) {
  frames(1);
  ASSERT_FALSE(fire->activeSelf());
  // The button is still inactive when the tap starts, so the one shot counted means the touch
  // activated it early enough for the same tap to press it.
  UiPointer pointer(engine);
  EXPECT_EQ(pointer.tap(fire, "Canvas/Controls/Fire"), "");
  EXPECT_EQ(shots, 1);
}

TEST_F(TouchOnlyTest, AnInactiveOwnerOrALeftSceneIsNotCalledAtTheTouch) {
  frames(1);
  panel->setActive(false);
  engine.input().noteTouch();
  EXPECT_FALSE(fire->activeSelf()) << "the panel was hidden: its controls stay as they were";
  panel->setActive(true);
  EXPECT_TRUE(fire->activeSelf()) << "shown again, it follows the touch";

  // A fresh engine state: the owner goes with its scene before anyone touches.
  Engine fresh(config());
  fresh.scenes().add("Controls", [](Scene& s) {
    SceneObject& hidden = s.create("Fire");
    s.create("Panel").add<TouchOnly>(std::vector<SceneObject*>{&hidden});
  });
  fresh.scenes().add("Other", [](Scene&) {});
  fresh.startScene("Controls");
  fresh.frame(1.0 / 60);
  fresh.loadScene("Other");
  // These frames let the change of scene finish, so the panel is already gone when the touch is
  // noted.
  fresh.frame(1.0 / 60);
  fresh.frame(1.0 / 60);
  fresh.input().noteTouch();  // the sanitizer build catches a call into the freed panel
  EXPECT_TRUE(fresh.input().touchSeen());
}

}  // namespace
}  // namespace wb
