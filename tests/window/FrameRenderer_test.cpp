// Notices drawn as toasts: over the scene at the top centre, wrapped inside their panel at
// every screen shape, stacked when there are several, and gone once faded out.
#include "platform/window/FrameRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/RenderFixture.h"

namespace wb {
namespace {

using Toasts = std::vector<Notices::Shown>;

const Color kAmber = Color::rgb(255, 184, 64);
const std::string kLong =
    "Progress will not be saved: the save file cannot be used (unable to open database file "
    "(Permission denied)).";

struct ToastRender : RenderFixture {
  Pixels renderWith(int width, int height, const Toasts& toasts) {
    engine.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    return {width, height, gl->render(engine.scene(), width, height, {}, toasts)};
  }
  // Rows from the top that hold the toasts' amber edge, as [first, last] row.
  static std::pair<int, int> amberRows(const Pixels& p) {
    int first = -1, last = -1;
    for (int y = 0; y < p.height; ++y)
      if (p.count({0, static_cast<float>(y), static_cast<float>(p.width), 1}, kAmber) > 0) {
        if (first < 0) first = y;
        last = y;
      }
    return {first, last};
  }
};

TEST_F(ToastRender, SitsAtTheTopCentreAndLeavesTheRestOfTheSceneAlone) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    const Pixels plain = renderWith(w, h, {});
    const Pixels shown = renderWith(w, h, {{kLong, 1}});
    auto [top, bottom] = amberRows(shown);
    ASSERT_GE(top, 0) << w << "x" << h << ": no toast drawn";
    EXPECT_LT(bottom, h / 4) << w << "x" << h << ": the toast reaches too far down";
    // The panel is centred: its amber edge starts as far from the left as the panel ends
    // from the right, and there is light text inside it.
    int left = w;
    for (int x = 0; x < w; ++x)
      if (Pixels::near(shown.at(static_cast<float>(x), static_cast<float>(top + 2)), kAmber,
                       0.08f)) {
        left = x;
        break;
      }
    EXPECT_GT(left, w / 20) << w << "x" << h;
    const Rect panel{static_cast<float>(left), static_cast<float>(top),
                     static_cast<float>(w - 2 * left), static_cast<float>(bottom - top)};
    EXPECT_GT(shown.count(panel, Color::rgb(255, 244, 228), 0.15f), 50) << w << "x" << h;
    const Rect below{0, static_cast<float>(h) / 3, static_cast<float>(w),
                     static_cast<float>(h) / 2};
    EXPECT_EQ(shown.count(below, plain.at(static_cast<float>(w) / 2, static_cast<float>(h) / 2)),
              plain.count(below, plain.at(static_cast<float>(w) / 2, static_cast<float>(h) / 2)))
        << w << "x" << h;
  }
}

TEST_F(ToastRender, SeveralStackDownwards_AndAFadedOneIsGone) {
  auto [oneTop, oneBottom] = amberRows(renderWith(1280, 720, {{"Saved again.", 1}}));
  auto [twoTop, twoBottom] =
      amberRows(renderWith(1280, 720, {{"Saved again.", 1}, {"Saved again.", 1}}));
  EXPECT_EQ(twoTop, oneTop);
  EXPECT_GT(twoBottom, oneBottom + (oneBottom - oneTop));
  EXPECT_EQ(amberRows(renderWith(1280, 720, {{"Saved again.", 0}})).first, -1);
}

}  // namespace
}  // namespace wb
