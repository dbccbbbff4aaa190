/*
 * Checks how on-screen control places are kept per screen shape. Most tests write a layout or raw
 * integers into a settings store, load them back through TouchLayoutStore for some screen size,
 * and compare the places and the log. The size is reduced to a shape bucket that forms part of
 * each key, so save, load and reset meet only when their screens share a bucket.
 */
#include "foundation/TouchLayoutStore.h"

#include <gtest/gtest.h>

#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/runtime/Log.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"
#include "tests/store/TempDir.h"

namespace wb {
namespace {

// The longer side counts as the width, so 1080 by 2400 lands with 2400 by 1080. A square falls to
// 4x3, and 2160 by 1080, a ratio of 2, already counts as 20x9.
TEST(TouchLayoutStore, ScreensFallIntoTheirShapesEitherWayRound) {
  struct Case {
    Vec2 screen;
    const char* bucket;
  } cases[] = {
      {{1024, 768}, "4x3"},   {{768, 1024}, "4x3"},   {{1000, 1000}, "4x3"},  {{1280, 720}, "16x9"},
      {{2160, 1080}, "20x9"}, {{2400, 1080}, "20x9"}, {{1080, 2400}, "20x9"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TouchLayoutStore::aspectBucket(c.screen), c.bucket)
        << c.screen.x << "x" << c.screen.y;
}

// A layout saved on one screen shape comes back on any screen of that shape and leaves the
// other shapes on their built-in places; a reset forgets it.
TEST(TouchLayoutStore, EachScreenShapeKeepsItsOwnLayoutUntilReset) {
  MemorySettingsStore store;
  Log log;
  const auto& specs = playerControlSpecs();
  TouchLayout layout;
  layout.places["FIRE"] = {{0.4f, 0.6f}, 1.25f};
  TouchLayoutStore::save(store, {1280, 720}, layout);

  const TouchLayout back = TouchLayoutStore::load(store, log, {1920, 1080}, specs);
  ASSERT_EQ(back.places.count("FIRE"), 1u);
  EXPECT_FLOAT_EQ(back.places.at("FIRE").centre.x, 0.4f);
  EXPECT_FLOAT_EQ(back.places.at("FIRE").centre.y, 0.6f);
  EXPECT_FLOAT_EQ(back.places.at("FIRE").scale, 1.25f);
  // Controls without a stored place are absent from the map rather than filled in with defaults.
  EXPECT_EQ(back.places.size(), 1u);
  EXPECT_TRUE(TouchLayoutStore::load(store, log, {2400, 1080}, specs).places.empty());

  TouchLayoutStore::reset(store, {1280, 720}, specs);
  EXPECT_TRUE(TouchLayoutStore::load(store, log, {1280, 720}, specs).places.empty());
  EXPECT_TRUE(log.lines().empty());
}

// X 4000 is cut to 1000 thousandths and loads as 1, while size 5 is raised to a scale of 0.6. Y
// 500 is in range, so only two repairs are logged.
TEST(TouchLayoutStore, AHandEditedPlaceIsRepairedIntoTheScreen) {
  MemorySettingsStore store;
  Log log;
  store.setInt("Settings.TouchLayout.16x9.JUMP.X", 4000);
  store.setInt("Settings.TouchLayout.16x9.JUMP.Y", 500);
  store.setInt("Settings.TouchLayout.16x9.JUMP.Size", 5);
  const TouchLayout layout = TouchLayoutStore::load(store, log, {1280, 720}, playerControlSpecs());
  ASSERT_EQ(layout.places.count("JUMP"), 1u);
  EXPECT_FLOAT_EQ(layout.places.at("JUMP").centre.x, 1);
  EXPECT_FLOAT_EQ(layout.places.at("JUMP").scale, 0.6f);
  EXPECT_EQ(log.lines().size(), 2u);
}

// The heal button is arranged with the kit's controls, and a place kept for it comes back after
// a restart while the controls never moved keep their built-in ones.
TEST(TouchLayoutStore, TheHealButtonsPlaceSurvivesARestart) {
  TempDir dir;
  auto quiet = [](const std::string&) {};
  ASSERT_EQ(arrangedControlSpecs().back().name, "HEAL");
  ASSERT_EQ(arrangedControlSpecs().size(), playerControlSpecs().size() + 1);
  {
    // The inner scope closes the first store before another one opens the same directory.
    SqliteSettingsStore store(dir.path(), quiet);
    TouchLayout layout;
    layout.places["HEAL"] = {{0.7f, 0.45f}, 0.8f};
    TouchLayoutStore::save(store, {2400, 1080}, layout);
  }
  SqliteSettingsStore reopened(dir.path(), quiet);
  Log log;
  const TouchLayout back =
      TouchLayoutStore::load(reopened, log, {2400, 1080}, arrangedControlSpecs());
  ASSERT_EQ(back.places.size(), 1u);
  EXPECT_FLOAT_EQ(back.places.at("HEAL").centre.x, 0.7f);
  EXPECT_FLOAT_EQ(back.places.at("HEAL").centre.y, 0.45f);
  EXPECT_FLOAT_EQ(back.places.at("HEAL").scale, 0.8f);
  // Centres are stored as whole thousandths of the screen, so 0.7 becomes 700.
  EXPECT_EQ(reopened.getInt("Settings.TouchLayout.20x9.HEAL.X"), 700);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace wb
