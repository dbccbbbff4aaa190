/*
 * Turns the settings table into a tabbed screen and joins it to the controls screen and the touch
 * layout editor for a paused level. A table row becomes a node with a slider or buttons, and their
 * callbacks pass that row back to the SettingsScreen, which also keeps a RowView for it. The
 * callbacks hold references to the screen and the table rows, so both must outlive the buttons.
 */
#include "scenes/SettingsScreenBuilder.h"

#include "foundation/SettingsScreen.h"
#include "foundation/SettingsTable.h"
#include "frontend/ControlLayoutEditor.h"
#include "frontend/ControlsScreen.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/ControlLayoutScene.h"
#include "scenes/ControlsScreenBuilder.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

using ui::Place;
namespace palette = ui::palette;

constexpr Vec2 kCardSize{1500, 900};
// A page is 600 high and its rows are 92 high at a pitch of 96, so six rows fit (5 * 96 + 92 =
// 572) and a seventh would run past the page (668).
constexpr float kRowsTop = 290;
constexpr float kRowPitch = 96;
constexpr float kControlsLeft = 620;  // where a row's slider or buttons begin
constexpr float kButtonHeight = 84;

// Names a row's object by its key without the shared prefix. A key shorter than the prefix would
// make substr throw.
std::string rowName(const SettingRow& row) {
  return row.key.substr(kSettingsKeyPrefix.size());
}

// A slider between - and + buttons (a finger's or a gamepad's fine steps) and its value.
void sliderControls(SceneObject& row, const SettingRow& setting, SettingsScreen& screen,
                    SettingsScreen::RowView& view) {
  // Across the 1400 wide row: minus from 620 to 712, slider from 752 to 1112, plus from 1140 to
  // 1232, and the value in the last 130, from 1270.
  ui::button(
      row, "Less", "-", Place::at(ui::kLeft, kControlsLeft, 0, 92, kButtonHeight),
      [&screen, &setting] { screen.Step(setting, -1); }, ui::ButtonStyle::Secondary, 60);
  Slider& s = ui::slider(row, "Slider", Place::at(ui::kLeft, kControlsLeft + 132, 0, 360, 26),
                         static_cast<float>(setting.min), static_cast<float>(setting.max));
  s.interactable = true;
  s.onValueChanged = [&screen, &setting](float v) { screen.SliderMoved(setting, v); };
  // The bar is thin; a clear band around it takes the finger.
  ui::panel(s.object(), "Grip", Place::center(0, 0, 360, kButtonHeight), Color{0, 0, 0, 0}, 0,
            true);
  ui::button(
      row, "More", "+", Place::at(ui::kLeft, kControlsLeft + 520, 0, 92, kButtonHeight),
      [&screen, &setting] { screen.Step(setting, 1); }, ui::ButtonStyle::Secondary, 60);
  view.slider = &s;
  view.valueText = ui::label(row, "Value", "", Place::at(ui::kRight, 0, 0, 130, 80), 40,
                             palette::kAccent, TextAlign::Right, true)
                       .get<TextLabel>();
}

// A toggle's one button, or a choice's button per caption.
void optionControls(SceneObject& row, const SettingRow& setting, SettingsScreen& screen,
                    SettingsScreen::RowView& view) {
  if (setting.kind == SettingRow::Kind::Toggle) {
    // The value is read at the press, not when the button is built: 0 becomes 1 and anything else
    // becomes 0.
    SceneObject& b = ui::button(
        row, "Toggle", "", Place::at(ui::kLeft, kControlsLeft, 0, 240, kButtonHeight),
        [&screen, &setting] { screen.Set(setting, screen.value(setting) == 0 ? 1 : 0); },
        ui::ButtonStyle::Secondary, 40);
    view.options.push_back(b.get<Button>());
    // The caption is the value itself.
    view.valueText = b.findChild("Text")->get<TextLabel>();
    return;
  }
  // A choice's position in the list is the value it sets, so reordering the captions changes what
  // a stored number means. Three buttons end at 620 + 2 * 230 + 210 = 1290 of the row's 1400; a
  // fourth would end at 1520.
  for (std::size_t i = 0; i < setting.choices.size(); ++i) {
    const int value = static_cast<int>(i);
    SceneObject& b = ui::button(
        row, "Choice" + std::to_string(i), setting.choices[i],
        Place::at(ui::kLeft, kControlsLeft + static_cast<float>(i) * 230, 0, 210, kButtonHeight),
        [&screen, &setting, value] { screen.Set(setting, value); }, ui::ButtonStyle::Secondary, 40);
    view.options.push_back(b.get<Button>());
  }
}

SceneObject& settingRow(SceneObject& page, const SettingRow& setting, float y,
                        SettingsScreen& screen) {
  SceneObject& row = ui::node(page, rowName(setting), Place::at(ui::kTop, 0, y, 1400, 92));
  ui::label(row, "Label", setting.label, Place::at(ui::kLeft, 0, 0, 600, 80), 40, palette::kText,
            TextAlign::Left, true);
  SettingsScreen::RowView view;
  view.row = &setting;
  if (setting.kind == SettingRow::Kind::Slider)
    sliderControls(row, setting, screen, view);
  else
    optionControls(row, setting, screen, view);
  // The view is copied into the screen, so its pointers must be filled in before this.
  screen.rows.push_back(view);
  return row;
}

// Above every canvas of a level, so the layout editor covers its controls and pause panel.
constexpr int kLayoutSortOrder = 30;

}  // namespace

SettingsScreen& buildSettingsScreen(SceneObject& parent, const SettingsLinks& links) {
  SceneObject& overlay = ui::dialog(parent, "SettingsScreen", "SETTINGS", kCardSize);
  SceneObject& card = ui::card(overlay);
  // Solid, so the pause panel or dialog it opened over does not show through.
  card.get<Image>()->color.a = 1;
  auto& screen = overlay.add<SettingsScreen>();
  screen.panel = &overlay;
  screen.selectedColor = palette::kAccent;
  screen.idleColor = palette::kNeutral;
  ui::button(
      card, "Back", "BACK", Place::at(ui::kTopLeft, 40, 70, 220, 90), [&screen] { screen.Back(); },
      ui::ButtonStyle::Secondary, 42);
  // Right of the title, clear of it at every screen shape.
  ui::button(card, "ControlLayout", "TOUCH LAYOUT", Place::at(ui::kTopRight, -280, 70, 260, 90),
             links.layout, ui::ButtonStyle::Secondary, 30);
  ui::button(card, "Controls", "CONTROLS", Place::at(ui::kTopRight, -40, 70, 220, 90),
             links.controls, ui::ButtonStyle::Secondary, 32);

  const std::vector<SettingRow>& rows = settingRows();
  const std::vector<std::string> sections = settingSections(rows);
  const float tabPitch = 340;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Centres the tabs on the card: three sections give offsets of -340, 0 and 340, two give -170
    // and 170. Four tabs span 1340 of the 1500 wide card, and five would not fit.
    const float dx =
        (static_cast<float>(i) - static_cast<float>(sections.size() - 1) * 0.5f) * tabPitch;
    const int index = static_cast<int>(i);
    SceneObject& tab = ui::button(
        card, "Tab" + sections[i], sections[i], Place::at(ui::kTop, dx, 180, 320, kButtonHeight),
        [&screen, index] { screen.ShowSection(index); }, ui::ButtonStyle::Secondary, 40);
    screen.tabs.push_back(tab.get<Button>());
    SceneObject& page = ui::node(card, sections[i], Place::at(ui::kTop, 0, kRowsTop, 1400, 600));
    float y = 0;
    // Rows keep the table's order, and y moves on just for rows of this section, so a page has no
    // gaps where other sections' rows stand between them in the table.
    for (const SettingRow& setting : rows)
      if (setting.section == sections[i]) {
        settingRow(page, setting, y, screen);
        y += kRowPitch;
      }
    // Pushed in step with the tabs, so one index names the same section in both lists.
    screen.sections.push_back(&page);
  }
  overlay.setActive(false);
  return screen;
}

void settingsButton(SceneObject& card, const Place& place, SettingsScreen& screen) {
  ui::button(
      card, "Settings", "SETTINGS", place, [&screen] { screen.Open(); },
      ui::ButtonStyle::Secondary);
}

PauseSettings buildPauseSettings(Scene& scene, SceneObject& parent,
                                 std::function<void()> layoutClosed) {
  PauseSettings s;
  s.layout = &buildControlLayoutEditor(scene, "Layout", kLayoutSortOrder);
  s.layout->onClosed = std::move(layoutClosed);
  // The link below gets a copy of this pointer, because s is a local that is gone by the time the
  // button is pressed.
  ControlLayoutEditor* layout = s.layout;
  // The screens need each other: the settings link needs this object, and the controls screen
  // needs the settings panel. So the object is made first, and the link looks up its
  // ControlsScreen only at the press.
  SceneObject& script = scene.create("ControlsScript");
  script.setActive(false);
  SettingsScreen& screen = buildSettingsScreen(
      parent, {[&script] { script.get<ControlsScreen>()->Open(); }, [layout] { layout->Open(); }});
  s.screen = &screen;
  // Made after the settings screen under the same parent, so it draws over it.
  SceneObject& panel = ui::node(parent, "ControlsPanel", Place::fill());
  panel.setActive(false);
  s.controls = &buildControlsScreen(panel, script, screen.panel, nullptr);
  return s;
}

std::function<bool()> closeOnBackKey(const PauseSettings& settings) {
  // Checks the two linked screens before the settings screen they were opened from, so one press
  // closes one layer. True means the key was used up, which includes a press during a capture;
  // false, when none is open, leaves the key to the caller. The pointers are copied, so the
  // PauseSettings passed in need not outlive the function.
  return [settings] {
    if (settings.controls->ControlsPanel->activeInHierarchy()) {
      // Escape during a capture cancels it on the screen itself.
      if (!settings.controls->capturesBackKey()) settings.controls->BackButton();
      return true;
    }
    if (settings.layout->isOpen()) {
      settings.layout->Back();
      return true;
    }
    if (!settings.screen->isOpen()) return false;
    settings.screen->Back();
    return true;
  };
}

}  // namespace wb
