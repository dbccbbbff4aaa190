#include "platform/ui/MenuFocus.h"

#include <gtest/gtest.h>

#include <vector>

namespace wb {
namespace {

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

}  // namespace
}  // namespace wb
