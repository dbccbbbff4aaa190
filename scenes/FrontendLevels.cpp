/*
 * Fills in the mode selection screen and the three level pages of the menu scene, on panels and
 * script objects that must already exist. buildModeSelection reads each mode's level table and
 * keeps the row counts in MenuScene; buildLevelPages then turns those counts into grids of level
 * buttons, so it has to run second. Click handlers hold references to the script components, which
 * carry out the presses.
 */
#include <array>
#include <string>
#include <vector>

#include "frontend/LevelSelection1.h"
#include "frontend/LevelSelection2.h"
#include "frontend/LevelSelection3.h"
#include "frontend/ModeSelectionScript.h"
#include "level/LevelsData.h"
#include "platform/content/ContentPaths.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "scenes/FrontendMenu.h"
#include "scenes/UiKit.h"

namespace wb::menu {
namespace {

using ui::Place;
namespace palette = ui::palette;

// What the player reads about each mode; the levels come from the mode's level table.
struct ModeCard {
  const char* arena;
  const char* blurb;
  const char* icon;
  const char* table;
  Color color;
};
// The index here is also the index into levelPanels, levelScripts and levelCounts, so reordering
// the modes means reordering all of them together.
const std::array<ModeCard, 3> kModes{{
    {"HARBOUR DOCKS", "Hold the quay between the containers.", "gun", "levels_mode0.csv",
     Color::rgb(40, 110, 150)},
    {"DESERT OUTPOST", "Defend the walls of a sun-baked fort.", "crosshair", "levels_mode1.csv",
     Color::rgb(190, 120, 50)},
    {"FROZEN BASE", "Fight through the ice and the snowdrifts.", "star", "levels_mode2.csv",
     Color::rgb(90, 150, 190)},
}};

// A page offers exactly the levels its gameplay scene's table holds.
int levelCount(Scene& scene, const ModeCard& mode) {
  std::vector<std::string> errors;
  std::vector<LevelsData> rows = loadLevelTable(contentPath(mode.table), errors);
  // Load errors are only logged: the rows that did load still count. With no rows the card reads
  // "0 LEVELS" and the page gets no level buttons.
  for (const std::string& e : errors) scene.engine().log().line(e);
  return static_cast<int>(rows.size());
}

// A card-sized button with its own content; returns the card to fill.
SceneObject& cardButton(SceneObject& parent, const std::string& name, const Place& place,
                        Color color, std::function<void()> onClick) {
  SceneObject& card = ui::panel(parent, name, place, color, 36);
  Button& b = card.add<Button>();
  // The button's target graphic is the image on the card itself, not one of the children the
  // caller adds later.
  b.targetGraphic = card.get<Image>();
  b.onClick.push_back(std::move(onClick));
  return card;
}

// k counts from 0 and indexes kModes unchecked, so it must stay within 0 to 2. The cards are
// centred at x = -540, 0 and 540 and are 500 wide, which leaves a gap of 40 between neighbours.
void modeCard(SceneObject& panel, int k, int levels, std::function<void()> onClick) {
  const ModeCard& mode = kModes[static_cast<std::size_t>(k)];
  // Three cards side by side still fit the narrower reference width of a 4:3 screen.
  SceneObject& card =
      cardButton(panel, "Mode" + std::to_string(k + 1),
                 Place::center(-540.0f + 540.0f * static_cast<float>(k), 60, 500, 600),
                 palette::kCard, std::move(onClick));
  SceneObject& badge =
      ui::panel(card, "Badge", Place::at(ui::kTop, 0, 60, 200, 200), mode.color, 100, false);
  ui::image(badge, "Icon", mode.icon, Place::center(0, 0, 120, 120));
  ui::label(card, "Mode", "MODE " + std::to_string(k + 1), Place::at(ui::kTop, 0, 290, 440, 50), 36,
            palette::kAccent, TextAlign::Center, true);
  ui::label(card, "Arena", mode.arena, Place::at(ui::kTop, 0, 345, 470, 70), 42, palette::kText,
            TextAlign::Center, true);
  ui::label(card, "Blurb", mode.blurb, Place::at(ui::kTop, 0, 410, 440, 90), 30, palette::kMuted);
  ui::label(card, "Levels", std::to_string(levels) + " LEVELS",
            Place::at(ui::kBottom, 0, -30, 440, 50), 36, palette::kGold, TextAlign::Center, true);
}

// A level button showing its number: its first child is the lock marker, drawn over the
// number, which the page hides once the level is open.
Button& levelButton(SceneObject& grid, int level, const Place& place, Color color,
                    LevelSelectionPage& page) {
  // The click handler copies this string, because the local is gone by the time the player
  // presses. The page is held by reference instead, so it has to live as long as the button.
  const std::string number = std::to_string(level);
  SceneObject& b = ui::panel(grid, "Level" + number, place, color, 30);
  TextLabel& caption = b.add<TextLabel>();
  caption.text = number;
  caption.fontSize = 72;
  caption.color = palette::kText;
  caption.bold = true;
  Button& button = b.add<Button>();
  button.targetGraphic = b.get<Image>();
  // Each button passes its own number as text, as the page expects.
  button.onClick.push_back([&page, number] { page.LoadLevel(number); });
  // This must stay the first child object made under the button. The caption does not count, being
  // a component on the button itself.
  SceneObject& lock = ui::panel(b, "Lock", Place::fill(), Color::rgb(20, 24, 38), 30, false);
  ui::image(lock, "Icon", "lock", Place::center(0, -16, 64, 64), palette::kMuted);
  // The lock fills the whole button and covers the caption, so the number is repeated here in a
  // smaller size.
  ui::label(lock, "Number", number, Place::at(ui::kBottom, 0, -14, 120, 40), 30, palette::kMuted,
            TextAlign::Center, true);
  return button;
}

// Builds the dialog hidden and stores its OK button in the page; the caller stores the dialog
// itself.
SceneObject& lockDialog(SceneObject& parent, LevelSelectionPage& page) {
  SceneObject& d = ui::dialog(parent, "LockDialog", "LEVEL LOCKED", {1000, 580});
  SceneObject& card = ui::card(d);
  ui::image(card, "Lock", "lock", Place::center(0, -70, 110, 110), palette::kMuted);
  ui::label(card, "Body", "Clear the level before it to open this one.",
            Place::center(0, 40, 900, 70), 42, palette::kMuted);
  page.lockDialogOkButton = &ui::button(card, "OK", "OK", Place::at(ui::kBottom, 0, -90, 360, 120),
                                        [&page] { page.OkButtonClick(); });
  d.setActive(false);
  return d;
}

// Wires page k, counting from 0, to its panel and script object and then builds its contents. The
// component must already sit on levelScripts[k], as buildLevelPages arranges.
void buildPage(MenuScene& menu, int k, LevelSelectionPage& page) {
  const ModeCard& mode = kModes[static_cast<std::size_t>(k)];
  SceneObject& panel = *menu.levelPanels[static_cast<std::size_t>(k)];
  page.pagePanel = &panel;
  page.pageObject = menu.levelScripts[static_cast<std::size_t>(k)];
  // Back leads to the weapon selection from the first mode's page and to the mode selection from
  // the other two. Script and panel must come from the same screen, since a screen is the two
  // together.
  if (k == 0) {
    page.backScript = menu.weaponSelectionScript;
    page.backPanel = menu.weaponSelectionPanel;
  } else {
    page.backScript = menu.modeSelectionScript;
    page.backPanel = menu.modeSelectionPanel;
  }

  ui::panel(panel, "Backdrop", Place::fill(), Color::rgb(12, 16, 28, 0.8f), 0, false);
  header(panel, mode.arena, "MODE " + std::to_string(k + 1) + "  ·  CHOOSE A LEVEL");
  page.backButton = &ui::button(
      panel, "Back", "BACK", Place::at(ui::kTopLeft, 60, 45, 260, 110),
      [&page] { page.BackButton(); }, ui::ButtonStyle::Secondary);

  // Stays 0 until buildModeSelection has stored the count, and a page built before that would have
  // an empty grid.
  const int levels = menu.levelCounts[static_cast<std::size_t>(k)];
  constexpr int kColumns = 5;
  // Rounds up so a part-filled last row gets its space: 12 levels give (12 + 4) / 5 = 3 rows, and
  // 10 give 2.
  const int rows = (levels + kColumns - 1) / kColumns;
  // Four rows fit between the header and the bottom margin of the shortest canvas (20:9),
  // centred in that room at every aspect.
  constexpr float kCell = 160, kSize = 140, kBottomMargin = 40;
  // The header takes 200 at the top and the margin 40 at the bottom, so the middle of the free
  // room lies (200 - 40) / 2 = 80 below the middle of the panel.
  SceneObject& grid = ui::node(panel, "Levels",
                               Place::center(0, (kHeaderHeight - kBottomMargin) / 2,
                                             kCell * kColumns, kCell * static_cast<float>(rows)));
  for (int i = 0; i < levels; ++i) {
    // x and y are the centre of the cell, filled row by row. Level 7 has i = 6, so column 1 and
    // row 1, centre (240, 240) and top left corner (170, 170). Cells of 160 with buttons of 140
    // leave gaps of 20.
    const float x = kCell * static_cast<float>(i % kColumns) + kCell / 2;
    const float y = kCell * static_cast<float>(i / kColumns) + kCell / 2;
    // Pushed in level order, so entry i of the list is the button of level i + 1.
    page.levelButton.push_back(&levelButton(
        grid, i + 1, Place::at(ui::kTopLeft, x - kSize / 2, y - kSize / 2, kSize, kSize),
        mode.color, page));
  }
  ui::button(
      panel, "Unlock", "UNLOCK NEXT", Place::at(ui::kBottomRight, -60, -50, 380, 110),
      [&page] { page.Unlocklevelbutton(); }, ui::ButtonStyle::Ghost, 40);
  // Made after the grid so that it is drawn over the level buttons.
  page.lockDialog = &lockDialog(panel, page);
  page.loading = &screenLoading(menu, "Level" + std::to_string(k + 1) + "Loading", page.loadingbar);
}

}  // namespace

// Wires the mode screen to its neighbours, then counts the levels and makes one card per mode.
void buildModeSelection(Scene& scene, MenuScene& menu) {
  ModeSelectionScript& m = menu.modeSelectionScript->add<ModeSelectionScript>();
  SceneObject& panel = *menu.modeSelectionPanel;
  m.modeSelectionScript = menu.modeSelectionScript;
  m.modeSelectionPanel = &panel;
  m.weaponSelectionScript = menu.weaponSelectionScript;
  m.weaponSelectionPanel = menu.weaponSelectionPanel;
  m.mode1LevelsPanel = menu.levelPanels[0];
  m.mode2LevelsPanel = menu.levelPanels[1];
  m.mode3LevelsPanel = menu.levelPanels[2];
  m.mode1Script = menu.levelScripts[0];
  m.mode2Script = menu.levelScripts[1];
  m.mode3Script = menu.levelScripts[2];
  // The camera pointers are copied here, so both cameras must have been made by now; a camera made
  // later would leave a null behind.
  m.wCam = menu.wCam;
  m.mCam = menu.mCam;

  ui::panel(panel, "Backdrop", Place::fill(), Color::rgb(12, 16, 28, 0.7f), 0, false);
  header(panel, "SELECT MODE", "EACH MODE OPENS ITS LEVELS ONE BY ONE");
  m.backButton = &ui::button(
      panel, "Back", "BACK", Place::at(ui::kTopLeft, 60, 45, 260, 110), [&m] { m.BackButtonFun(); },
      ui::ButtonStyle::Secondary);
  // Entry i opens mode i + 1, in the same order as kModes, because the loop below pairs them by
  // index.
  const std::array<std::function<void()>, 3> press{
      [&m] { m.Mode1Button(); }, [&m] { m.Mode2Button(); }, [&m] { m.Mode3Button(); }};
  for (int k = 0; k < 3; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // The table is read once and the count kept, so the number on the card and the buttons on the
    // page agree.
    menu.levelCounts[i] = levelCount(scene, kModes[i]);
    modeCard(panel, k, menu.levelCounts[i], press[i]);
  }
  // screenLoading needs a pointer to write the bar to, but this screen keeps only the panel.
  Slider* unusedBar = nullptr;
  m.loading = &screenLoading(menu, "ModeLoading", unusedBar);
}

// Each page has its own component type, while buildPage works on all three through
// LevelSelectionPage. The index passed must match the script object the component is added to.
void buildLevelPages(MenuScene& menu) {
  buildPage(menu, 0, menu.levelScripts[0]->add<LevelSelection1>());
  buildPage(menu, 1, menu.levelScripts[1]->add<LevelSelection2>());
  buildPage(menu, 2, menu.levelScripts[2]->add<LevelSelection3>());
}

}  // namespace wb::menu
