#include "platform/ui/UiLayout.h"

#include <gtest/gtest.h>

#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/EngineFixture.h"

namespace wb {
namespace {

// Layered UI: a front canvas made before the back one (so scene order is not draw order), a
// disabled canvas over both, overlapping siblings, a child sticking out of its parent, an
// image that lets the pointer through, an inactive one, and a button over a plain label.
struct UiLayoutTest : EngineFixture {
  static constexpr Vec2 kScreen{1920, 1080};

  SceneObject& box(Scene& s, const std::string& name, SceneObject& parent, Vec2 offset, Vec2 size) {
    SceneObject& o = s.create(name, &parent);
    o.add<RectTransform>().at({0, 0}, offset, size);
    o.add<Image>();
    return o;
  }
  SceneObject& canvas(Scene& s, const std::string& name, int sortOrder) {
    SceneObject& o = s.create(name);
    o.add<RectTransform>().fill();
    o.add<Canvas>().sortOrder = sortOrder;
    return o;
  }
  void SetUp() override {
    start([this](Scene& s) {
      SceneObject& front = canvas(s, "front", 2);
      SceneObject& panel = box(s, "panel", front, {100, 100}, {400, 300});
      box(s, "sticksOut", panel, {300, 200}, {400, 300});
      box(s, "glass", front, {150, 150}, {200, 200}).get<Image>()->raycastTarget = false;
      box(s, "off", front, {120, 120}, {100, 100}).setActive(false);
      SceneObject& back = canvas(s, "back", 1);
      box(s, "floor", back, {0, 0}, {1920, 1080});
      SceneObject& b = box(s, "button", back, {1000, 500}, {300, 200});
      b.add<Button>();
      s.create("caption", &b).add<TextLabel>().raycastTarget = true;
      SceneObject& hidden = canvas(s, "disabled", 9);
      box(s, "veil", hidden, {0, 0}, {1920, 1080});
      hidden.get<Canvas>()->setEnabled(false);
    });
  }
  std::string hitName(Vec2 p) {
    SceneObject* t = UiLayout::hitTest(engine.scene(), kScreen, p).target;
    return t ? t->name() : "";
  }

  void expectHitTestMatchesLayout() {
    const std::vector<UiElement> elements = UiLayout::layout(engine.scene(), kScreen);
    for (float x = 0; x <= kScreen.x; x += 37)
      for (float y = 0; y <= kScreen.y; y += 29) {
        SceneObject* expected = nullptr;
        for (auto it = elements.rbegin(); it != elements.rend() && !expected; ++it) {
          const auto* img = it->object->get<Image>();
          const auto* txt = it->object->get<TextLabel>();
          if (it->rect.contains({x, y}) &&
              ((img && img->raycastTarget) || (txt && txt->raycastTarget)))
            expected = it->object;
        }
        ASSERT_EQ(UiLayout::hitTest(engine.scene(), kScreen, {x, y}).target, expected)
            << x << "," << y;
      }
  }
};

TEST_F(UiLayoutTest, HitTestPicksTheTopMostTargetByCanvasOrderThenTreeOrder) {
  struct Case {
    Vec2 point;
    const char* target;
  };
  const Case cases[] = {
      {{110, 110}, "panel"},      // the front canvas over the back one
      {{180, 180}, "panel"},      // through the glass and past the inactive box
      {{450, 350}, "sticksOut"},  // a child over its parent
      {{650, 450}, "sticksOut"},  // outside its parent's rectangle still counts
      {{1800, 1000}, "floor"},    // nothing in front: the back canvas
      {{1100, 550}, "caption"},   // the button's rectangle, and drawn after it
  };
  for (const Case& c : cases)
    EXPECT_EQ(hitName(c.point), c.target) << c.point.x << "," << c.point.y;
  UiHit onCaption = UiLayout::hitTest(engine.scene(), kScreen, {1100, 550});
  EXPECT_EQ(onCaption.handler, onCaption.target->parent()->get<Button>());
}

TEST_F(UiLayoutTest, HitTestAgreesWithTheLastLaidOutTargetEverywhere) {
  expectHitTestMatchesLayout();
}

// The player's HUD settings on a canvas: a larger size grows each part from its anchor, and the
// mirror puts each part as far from the right edge as it was from the left, children included.
TEST_F(UiLayoutTest, ASizedMirroredCanvasFlipsAndScalesItsPartsInDrawingAndHitTesting) {
  Canvas& front = *engine.scene().find("front")->get<Canvas>();
  front.size = 1.5f;
  front.mirrored = true;
  const Rect panel = *UiLayout::rectOf(*engine.scene().find("panel"), kScreen);
  EXPECT_FLOAT_EQ(panel.x, 1920 - 150 - 600);
  EXPECT_FLOAT_EQ(panel.y, 150);
  EXPECT_FLOAT_EQ(panel.w, 600);
  const Rect child = *UiLayout::rectOf(*engine.scene().find("sticksOut"), kScreen);
  EXPECT_FLOAT_EQ(child.x + child.w, panel.x + panel.w - 450);
  EXPECT_EQ(hitName({1920 - 160, 160}), "panel");
  EXPECT_EQ(hitName({160, 160}), "floor") << "the left side is clear now";
  expectHitTestMatchesLayout();
}

}  // namespace
}  // namespace wb
