/*
 * Checks that a key set on a button clicks it under the same conditions as a tap. The tests put
 * keys into the engine's input and run frames, in which the shortcut sees the press and the
 * button's `onClick` raises a counter. The button has to be active, interactable and not covered
 * for the key to work.
 */
#include "platform/ui/KeyShortcut.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// A button on a canvas with H as its key, and a dialog that can cover it.
struct KeyShortcutTest : EngineFixture {
  Button* button = nullptr;
  SceneObject* dialog = nullptr;
  int clicks = 0;

  void SetUp() override {
    engine.setScreenSize({1920, 1080});
    start([this](Scene& s) {
      SceneObject& canvas = screenCanvas(s);
      SceneObject& b = s.create("Heal", &canvas);
      b.add<RectTransform>().at({0, 0}, {100, 400}, {150, 150});
      b.add<Image>();
      button = &b.add<Button>();
      button->onClick.push_back([this] { ++clicks; });
      b.add<KeyShortcut>().key = Key::H;
      b.get<KeyShortcut>()->button = button;
      // Made after the button on the same canvas, so it lies on top, and its image over the whole
      // screen takes the taps. It starts inactive, which leaves the button free.
      dialog = &s.create("Dialog", &canvas);
      dialog->add<RectTransform>().fill();
      dialog->add<Image>();
      dialog->setActive(false);
    });
    // Gives the new objects their Start before a test sends a key.
    frames(1);
  }
  // The frame between down and up is the one in which the press is seen. The frame after up lets
  // the release pass, so the next call is a new press.
  void press(Key k) {
    engine.input().keyDown(k);
    frames(1);
    engine.input().keyUp(k);
    frames(1);
  }
};

TEST_F(KeyShortcutTest, EachPressClicksOnceAndAHeldKeyDoesNotRepeat) {
  press(Key::H);
  EXPECT_EQ(clicks, 1);
  engine.input().keyDown(Key::H);
  frames(20);
  engine.input().keyUp(Key::H);
  frames(1);
  EXPECT_EQ(clicks, 2);
  press(Key::J);
  EXPECT_EQ(clicks, 2) << "another key";
}

TEST_F(KeyShortcutTest, KeyIsIgnoredWhereATapWouldBe) {
  struct Case {
    const char* why;
    std::function<void()> set, undo;
  };
  const Case cases[] = {
      {"not interactable", [&] { button->interactable = false; },
       [&] { button->interactable = true; }},
      {"hidden", [&] { button->object().setActive(false); },
       [&] { button->object().setActive(true); }},
      {"under a dialog", [&] { dialog->setActive(true); }, [&] { dialog->setActive(false); }},
  };
  // Each case is undone before the next, so one reason is tested at a time. The press after the
  // loop shows that the zero clicks did not come from a shortcut that had stopped working.
  for (const Case& c : cases) {
    c.set();
    press(Key::H);
    EXPECT_EQ(clicks, 0) << c.why;
    c.undo();
  }
  press(Key::H);
  EXPECT_EQ(clicks, 1) << "back in view, the key works again";
}

}  // namespace
}  // namespace wb
