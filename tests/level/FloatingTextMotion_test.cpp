/*
 * Creates score popups through FloatingTextController, advances the scene in steps of 1/60 s and
 * reads back where the labels lie, how opaque they are and in what order they are drawn. A burst
 * has to stack without overlap, old popups have to fade and remove themselves, and panels have to
 * cover them. The checks depend on popup age, so the frame counts matter.
 */
#include "level/FloatingTextMotion.h"

#include <algorithm>

#include "level/FloatingTextController.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiLayout.h"
#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

// Score popups in a real gameplay scene, made the way the enemy hit report makes them.
struct PopupTest : GameplayFixture {
  void SetUp() override {
    startLevel(2);
    FloatingTextController::Initialize(engine->scene());
  }
  // No frame runs between the creations, so one call makes a burst of popups of equal age,
  // labelled "1" to n.
  void popups(int n) {
    for (int i = 0; i < n; ++i)
      FloatingTextController::CreateFloatingText(engine->scene(), std::to_string(i + 1), {});
  }
  std::vector<FloatingTextMotion*> live() {
    return engine->scene().findAll<FloatingTextMotion>();  // oldest first
  }
  Rect rectOf(FloatingTextMotion* p) {
    return *UiLayout::rectOf(p->label->object(), engine->screenSize());
  }
  // Where each element of the frame is drawn, bottom to top.
  int drawIndex(const SceneObject& o) {
    auto elements = UiLayout::layout(engine->scene(), engine->screenSize());
    auto it = std::find_if(elements.begin(), elements.end(),
                           [&](const UiElement& e) { return e.object == &o; });
    // An object missing from the layout gives -1, which sorts below every drawn element.
    return it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
  }
};

TEST_F(PopupTest, BurstOfHitsStacksIntoAColumnNewestAtTheTemplatePlace) {
  popups(1);
  frames(1);
  // Taken while the popup is alone, before later ones can push it away from the template's place.
  const Rect home = rectOf(live().front());
  popups(3);
  frames(20);
  auto shown = live();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_NEAR(rectOf(shown.back()).y, home.y, 0.5f) << "the newest takes the template's place";
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    // The list runs oldest first, so each popup must end, at y + h, before the next newer one
    // begins, with half a unit of tolerance.
    Rect older = rectOf(shown[i]), newer = rectOf(shown[i + 1]);
    EXPECT_LE(older.y + older.h, newer.y + 0.5f) << "popup " << i << " overlaps the next one";
  }
}

TEST_F(PopupTest, PopupPushedPastTheVisibleSlotsFadesAndEveryPopupFadesBeforeItGoes) {
  popups(5);
  // 12 frames are 0.2 s, well within the 0.8 s life, so the fifth popup is already transparent but
  // still exists.
  frames(12);
  auto shown = live();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_FLOAT_EQ(shown.front()->label->color.a, 0) << "fifth from the newest";
  EXPECT_FLOAT_EQ(shown.back()->label->color.a, 1);
  frames(33);  // 0.75 s in, near the end of the 0.8 s life
  EXPECT_LT(shown.back()->label->color.a, 0.3f);
  // 12 + 33 + 10 = 55 frames, about 0.92 s, which is past the end of the life.
  frames(10);
  EXPECT_TRUE(live().empty()) << "each popup removes itself after its animation";
}

TEST_F(PopupTest, PausePanelAndDialogsDrawOverThePopups) {
  popups(2);
  frames(1);
  manager().PauseButton();
  frames(1);
  const SceneObject& pause = *manager().pausePanel;
  ASSERT_GE(drawIndex(pause), 0);
  // An empty list would let the loop below pass without comparing anything, and front() needs an
  // element.
  ASSERT_FALSE(live().empty()) << "no popup is showing";
  for (FloatingTextMotion* p : live()) EXPECT_LT(drawIndex(p->label->object()), drawIndex(pause));
  EXPECT_LT(drawIndex(live().front()->label->object()), drawIndex(*manager().HelpDialogue));
}

}  // namespace
}  // namespace wb
