/*
 * Measures the game's menus and HUD at three screen shapes and fails when controls overlap, leave
 * the screen, or when a band stops short of the sides. Each table entry names a scene, a root path
 * and lists of paths below it. For every shape the test starts the scene, runs one frame,
 * activates the listed objects and then compares the rectangles that UiLayout gives for them. A
 * new screen is covered by adding an entry to the table, without new test code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/UiLayout.h"
#include "scenes/SceneCatalog.h"

namespace wb {
namespace {

struct Screen {
  float width, height;
  const char* name;
};
// The shapes run from nearly square to very wide, about 1.33, 1.78 and 2.22 times as wide as high,
// so parts anchored to opposite sides come close in some and far apart in others.
const Screen kScreens[] = {{1280, 720, "16:9"}, {2400, 1080, "20:9"}, {1024, 768, "4:3"}};

// A screen in one of its states: the objects shown for it (each with its ancestors), the
// groups whose members must leave each other clear, and the bands that must reach both side
// edges. A path ending in '*' names the first child with that prefix, as the showrooms name
// their panels after the content's items.
struct ScreenCase {
  const char* name;
  const char* scene;
  // Joined to the front of each path below as it stands, so it has to end in a slash.
  std::string root;
  std::vector<std::string> shown;
  // Every pair within one inner list must be clear, while parts in different lists are not
  // compared. A list with a single path still checks that the part stays on the screen.
  std::vector<std::vector<std::string>> clear;
  std::vector<std::string> spanning;
};

// gtest finds this by the argument's namespace, so it must stay in the same one as ScreenCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// The rectangles overlap only if, on both axes, each starts more than half a unit before the other
// ends. With one ending at x = 100, a neighbour starting at 99.8 is still clear and one starting
// at 99 is not, provided they also meet in height.
bool overlap(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.5f;  // shared edges are fine
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
         b.y + kSlack < a.y + a.h;
}

// Written as (x,y WxH) with fractions cut off, so 99.7 prints as 99 and a small overlap can look
// like a shared edge in the message.
std::string describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) +
         " " + std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) +
         ")";
}

// gtest makes a new fixture for each case, so cases never share an engine; the three shapes within
// a case do. The scenes are only registered here, because the screen size has to be set before one
// is started.
struct ScreenLayout : ::testing::TestWithParam<ScreenCase> {
  ScreenLayout() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.physicsFactory = makeBulletPhysics;
    engine = std::make_unique<Engine>(std::move(c));
    registerGameScenes(*engine);
  }

  // Finds an object by its path below the case's root, and gives null when nothing matches. With a
  // '*' at the end, the first child in order whose name starts with the prefix wins.
  SceneObject* object(const std::string& path) {
    const std::string full = GetParam().root + path;
    if (full.back() != '*') return engine->scene().findPath(full);
    const std::size_t slash = full.rfind('/');
    SceneObject* parent = engine->scene().findPath(full.substr(0, slash));
    // Leaves out both the slash and the star: after the last slash of
    // "Canvas/VehicleSelectionPanel/Specs_*" this gives "Specs_".
    const std::string prefix = full.substr(slash + 1, full.size() - slash - 2);
    if (!parent) return nullptr;
    for (const auto& child : parent->children())
      if (child->name().rfind(prefix, 0) == 0) return child.get();
    return nullptr;
  }

  // Walks up to the root because an active object under an inactive parent is still not shown.
  // Nothing is hidden in return, so the objects shown add up until the scene is started again.
  void show(SceneObject& o) {
    for (SceneObject* at = &o; at; at = at->parent()) at->setActive(true);
  }

  std::unique_ptr<Engine> engine;
};

TEST_P(ScreenLayout, ControlsLeaveEachOtherClearAndBandsReachBothEdgesAtEveryAspect) {
  const ScreenCase& c = GetParam();
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    engine->setScreenSize({screen.width, screen.height});
    // Starting the scene again for each shape drops what the previous round activated. The one
    // frame lets behaviours run first; no frame follows the activation below, so they get no turn
    // to hide those objects again.
    ASSERT_TRUE(engine->startScene(c.scene));
    engine->frame(1.0 / 60);
    for (const std::string& path : c.shown) {
      SceneObject* o = object(path);
      ASSERT_NE(o, nullptr) << path;
      show(*o);
    }
    // Records a failure for a missing or hidden object and carries on with an empty rectangle, so
    // one bad path does not stop the other checks. ADD_FAILURE is used because the ASSERT macros
    // return without a value and cannot stand in a function that returns a Rect.
    auto rectOf = [&](const std::string& path) -> Rect {
      SceneObject* o = object(path);
      if (!o) {
        ADD_FAILURE() << "no object " << path;
        return {};
      }
      std::optional<Rect> r = UiLayout::rectOf(*o, engine->screenSize());
      if (!r) ADD_FAILURE() << path << " is not shown";
      return r.value_or(Rect{});
    };
    for (const auto& group : c.clear) {
      for (std::size_t i = 0; i < group.size(); ++i) {
        const Rect a = rectOf(group[i]);
        // The same half unit of slack as in overlap(), here for parts that sit right on a screen
        // edge.
        EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.w <= screen.width + 0.5f &&
                    a.y + a.h <= screen.height + 0.5f)
            << group[i] << " leaves the screen: " << describe(a);
        // Starting at i + 1 compares each pair once and never a part with itself: a group of 8
        // gives 28 pairs.
        for (std::size_t j = i + 1; j < group.size(); ++j) {
          const Rect b = rectOf(group[j]);
          EXPECT_FALSE(overlap(a, b))
              << group[i] << " " << describe(a) << " overlaps " << group[j] << " " << describe(b);
        }
      }
    }
    // Only the left and right edges matter for a band; its height and vertical place are left to
    // the groups above.
    for (const std::string& path : c.spanning) {
      const Rect r = rectOf(path);
      EXPECT_TRUE(r.x <= 0.5f && r.x + r.w >= screen.width - 0.5f)
          << path << " stops short of the edges: " << describe(r);
    }
  }
}

// A part lying inside another would count as overlapping it, so the two go into separate groups:
// WeaponShop compares TopBar with the rest of the panel in one, and the parts within TopBar in
// another. VehicleRunHud activates nothing by hand, so its controls must already be showing after
// the first frame. The case names become test names and must be unique, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    GameScreens, ScreenLayout,
    ::testing::Values(
        ScreenCase{"WeaponShop",
                   "MainMenu",
                   "Canvas/WeaponSelectionPanel/",
                   {"Buy", "LockedBadge", "PriceTag", "Left", "Right"},
                   {{"TopBar", "Name1", "Left", "Right", "Specs1", "LockedBadge", "Buy", "Next"},
                    {"TopBar/Back", "TopBar/Title", "TopBar/Wallet", "TopBar/Reward"},
                    {"Specs1", "PriceTag", "Buy", "Next"},
                    {"LockedBadge", "PriceTag"}},
                   {"TopBar"}},
        ScreenCase{"VehicleShowroom",
                   "Main Menu",
                   "Canvas/VehicleSelectionPanel/",
                   {"Buy", "Price", "Left", "Right"},
                   {{"TopBar", "Specs_*", "Name_*", "Left", "Right", "Price", "Buy", "Next"},
                    {"Back", "TopBar/Title", "TopBar/Money", "TopBar/Reward", "TopBar/Ad"},
                    {"Specs_*", "Left", "Buy"}},
                   {"TopBar"}},
        ScreenCase{"RunPicker",
                   "Main Menu",
                   "Canvas/RunLevelsPanel/",
                   {"Level1"},
                   {{"Back", "Card"},
                    {"Title", "Subtitle", "Level1", "Level2", "Level3", "Level4", "Level5"}},
                   {"Shade"}},
        ScreenCase{"ModeSelection",
                   "MainMenu",
                   "Canvas/ModeSelectionPanel/",
                   {"Header"},
                   {{"Header", "Mode1", "Mode2", "Mode3"}, {"Back", "Mode1"}},
                   {"Header", "Backdrop"}},
        ScreenCase{"LevelPage",
                   "MainMenu",
                   "Canvas/LevelSelectionPanel1/",
                   {"Header"},
                   {{"Header", "Levels", "Unlock"}, {"Back", "Levels"}},
                   {"Header", "Backdrop"}},
        ScreenCase{"Results",
                   "GamePlay 4",
                   "ResultsCanvas/GameOverScript/",
                   {"LevelCompleteDialogue", "Card/Stars", "Card/LevelComplete", "Card/EarningBar",
                    "Card/ScoreBar"},
                   {{"LevelCompleteDialogue", "Card/Stars", "Card/EarningBar", "Card/ScoreBar",
                     "Card/LevelComplete/Next"},
                    {"Card"}},
                   {"Backdrop"}},
        ScreenCase{"VehicleRunHud",
                   "Game Play",
                   "Canvas/HudLayer/",
                   {},
                   {{"Hud/Timer", "Hud/Limit", "Hud/Reward", "Hud/Speed", "TopButtons/Reset",
                     "TopButtons/Skip", "TopButtons/Pause", "ControllerButtons/SteerLeft",
                     "ControllerButtons/SteerRight", "ControllerButtons/Reverse",
                     "ControllerButtons/Brake", "ControllerButtons/Gas"}},
                   {}},
        // The settings screen's fullest tabs: a slider row, a toggle and a row of choices.
        ScreenCase{"SettingsControls",
                   "MainMenu",
                   "Canvas/MainMenuPanel/SettingsScreen/Card/",
                   {"CONTROLS"},
                   {{"Back", "TabCONTROLS", "TabGRAPHICS", "TabAUDIO", "TabHUD", "CONTROLS"},
                    {"CONTROLS/TouchSensitivity", "CONTROLS/MouseSensitivity",
                     "CONTROLS/GamepadSensitivity", "CONTROLS/InvertY", "CONTROLS/AimAssist",
                     "CONTROLS/Vibration"},
                    {"CONTROLS/MouseSensitivity/Label", "CONTROLS/MouseSensitivity/Less",
                     "CONTROLS/MouseSensitivity/Slider/Grip", "CONTROLS/MouseSensitivity/More",
                     "CONTROLS/MouseSensitivity/Value"},
                    {"CONTROLS/AimAssist/Label", "CONTROLS/AimAssist/Choice0",
                     "CONTROLS/AimAssist/Choice1", "CONTROLS/AimAssist/Choice2"},
                    {"CONTROLS/InvertY/Label", "CONTROLS/InvertY/Toggle"}},
                   {}},
        ScreenCase{"SettingsHud",
                   "MainMenu",
                   "Canvas/MainMenuPanel/SettingsScreen/Card/",
                   {"HUD"},
                   {{"HUD/ControlsSize", "HUD/ControlsOpacity", "HUD/HudSize", "HUD/HudOpacity",
                     "HUD/LeftHanded"},
                    {"HUD/HudOpacity/Label", "HUD/HudOpacity/Less", "HUD/HudOpacity/Slider/Grip",
                     "HUD/HudOpacity/More", "HUD/HudOpacity/Value"},
                    {"HUD/LeftHanded/Label", "HUD/LeftHanded/Toggle"}},
                   {}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace wb
