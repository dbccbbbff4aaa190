/*
 * Puts controls in awkward places, lets the layout settle, and checks the resulting pixel
 * rectangles on three screen shapes. Places are stored as fractions of the screen plus a size
 * factor, and turn into pixels only with a screen size and canvas scale, so both must be the same
 * in settle and rectOf. The last test checks that applying a place to a RectTransform lands on the
 * same spot.
 */
#include "platform/kit/TouchLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/ui/Canvas.h"

namespace wb {
namespace {

struct Screen {
  const char* name;
  Vec2 size;
};
const Screen kScreens[] = {{"16:9", {1280, 720}}, {"20:9", {2400, 1080}}, {"4:3", {1024, 768}}};

// A default Canvas supplies the scale, so no scene is needed.
float scaleFor(Vec2 screen) {
  return Canvas{}.scaleFor(screen);
}

// Strict comparisons let controls touch: one spanning x 0 to 10 does not overlap one starting at
// 10.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every control whole on the screen (inside its frame, below the top band) and clear of every
// other.
void expectSettled(const TouchLayout& layout, Vec2 screen, const std::string& what) {
  const auto& specs = playerControlSpecs();
  const float scale = scaleFor(screen);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const Rect r = layout.rectOf(specs[i], screen, scale);
    // The frame is in fractions of the screen: one with x 0 and w 0.5 ends at pixel 640 on a 1280
    // wide screen.
    const Rect& f = specs[i].frame;
    const float eps = 0.5f;
    EXPECT_GE(r.x, f.x * screen.x - eps) << what << " " << specs[i].name;
    EXPECT_LE(r.x + r.w, (f.x + f.w) * screen.x + eps) << what << " " << specs[i].name;
    EXPECT_GE(r.y, TouchLayout::kTopClearance * scale - eps) << what << " " << specs[i].name;
    EXPECT_LE(r.y + r.h, screen.y + eps) << what << " " << specs[i].name;
    for (std::size_t j = i + 1; j < specs.size(); ++j)
      EXPECT_FALSE(overlap(r, layout.rectOf(specs[j], screen, scale)))
          << what << ": " << specs[i].name << " on " << specs[j].name;
  }
}

TEST(TouchLayout, AControlDroppedOnAnotherPushesItAsideAndStaysWhereItWasPut) {
  for (const Screen& s : kScreens) {
    const float scale = scaleFor(s.size);
    TouchLayout layout = TouchLayout::defaults(playerControlSpecs(), s.size, scale);
    layout.settle(playerControlSpecs(), s.size, scale, "");
    const Vec2 fireAt = layout.places["FIRE"].centre;
    // Both controls now share one centre, and naming RELOAD in settle makes FIRE the one that has
    // to give way.
    layout.places["RELOAD"].centre = fireAt;
    layout.settle(playerControlSpecs(), s.size, scale, "RELOAD");
    expectSettled(layout, s.size, s.name);
    EXPECT_NEAR(layout.places["RELOAD"].centre.x, fireAt.x, 1e-4f) << s.name;
    EXPECT_NEAR(layout.places["RELOAD"].centre.y, fireAt.y, 1e-4f) << s.name;
  }
}

TEST(TouchLayout, DragsPastTheEdgesAndHugeSizesStayWholeAndApart) {
  struct Case {
    const char* what;
    const char* control;
    Vec2 centre;
    float scale;
  } cases[] = {
      {"fire past the right edge", "FIRE", {1.4f, 0.5f}, 1},
      {"jump over the top bar", "JUMP", {0.8f, 0.0f}, 1},
      {"joystick onto the right half", "Joystick", {0.9f, 0.8f}, 1},
      {"a huge fire button in a corner", "FIRE", {1, 1}, 5},
      {"a nonsense place", "USE", {-1e9f, 1e9f}, -3},
  };
  for (const Screen& s : kScreens)
    for (const Case& c : cases) {
      const float scale = scaleFor(s.size);
      TouchLayout layout;
      layout.places[c.control] = {c.centre, c.scale};
      // Two more controls start enlarged on one spot, so settling must part them from each other
      // as well as from the dragged one.
      for (const char* other : {"JUMP", "SWITCH"})
        if (std::string(other) != c.control) layout.places[other] = {{0.9f, 0.9f}, 1.8f};
      layout.settle(playerControlSpecs(), s.size, scale, c.control);
      expectSettled(layout, s.size, std::string(s.name) + ", " + c.what);
      for (const auto& [name, place] : layout.places) {
        // The sizes in the cases go beyond both ends: 5 has to come down to kMaxScale or less, and
        // -3 up to at least 0.2.
        EXPECT_GE(place.scale, 0.2f) << name;
        EXPECT_LE(place.scale, TouchLayout::kMaxScale) << name;
      }
    }
}

// A placed control is anchored at its centre within its parent: the joystick's ring is on the
// move pad, which spans the left half.
TEST(TouchLayout, ApplyAnchorsAControlAtItsCentreInItsFrame) {
  TouchLayout layout;
  layout.places["Joystick"] = {{0.4f, 0.7f}, 1.5f};
  const TouchControlSpec& joystick = playerControlSpecs().front();
  ASSERT_EQ(joystick.name, "Joystick");
  RectTransform rect;
  layout.apply(joystick, rect);
  EXPECT_FLOAT_EQ(rect.sizeDelta.x, joystick.size * 1.5f);
  // The centre is a fraction of the screen, not of the pad: 0.4 * 1280 = 512 pixels, which is 0.8
  // of the pad's 640.
  const Rect onScreen = rect.layout({0, 0, 640, 720});  // the move pad of a 1280 x 720 screen
  EXPECT_FLOAT_EQ(onScreen.center().x, 0.4f * 1280);
  EXPECT_FLOAT_EQ(onScreen.center().y, 0.7f * 720);
}

}  // namespace
}  // namespace wb
