/*
 * Lays out the controls screen and connects it to the ControlsScreen script that does the key
 * capturing. Each action gets a row whose press calls Capture with the action's name, and the
 * script receives pointers to the key labels, the status line and the capture overlay so it can
 * update them. Two functions share one name: the menu's version only passes its own panels to the
 * general one, which other screens can call with their own.
 */
#include <string>

#include "frontend/ControlsScreen.h"
#include "platform/runtime/KeyBindings.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/DefaultFocus.h"
#include "platform/ui/PointerEventRelay.h"
#include "platform/ui/TextLabel.h"
#include "scenes/ControlsScreenBuilder.h"
#include "scenes/FrontendMenu.h"
#include "scenes/UiKit.h"

namespace wb {
namespace menu {
namespace {

using ui::Place;
namespace palette = ui::palette;

// Two columns of ten hold 20 actions; a row at index 20 would land on top of index 10.
constexpr int kRowsPerColumn = 10;
// Fits under the header at the widest screens, where the canvas has the least height.
constexpr float kRowWidth = 760, kRowHeight = 58, kRowGap = 6, kFirstRowY = 206;

// One action's row: its name on the left, its key on the right, its controller button between.
void actionRow(SceneObject& panel, ControlsScreen& screen, Action action, std::size_t index) {
  // Index 12 goes to the right column, row 2: 396 right of the middle and 206 + 2 * 64 = 334 down.
  const float column = index < kRowsPerColumn ? -1.0f : 1.0f;
  const float row = static_cast<float>(index % kRowsPerColumn);
  const std::string name = actionName(action);
  // The object takes the action's name, which the default focus lookup in buildControlsScreen
  // searches for. The callback copies the name because the local string is gone by the time the
  // row is pressed.
  SceneObject& b = ui::button(
      panel, name, "",
      Place::at(ui::kTop, column * (kRowWidth / 2 + 16), kFirstRowY + row * (kRowHeight + kRowGap),
                kRowWidth, kRowHeight),
      [&screen, name] { screen.Capture(name); }, ui::ButtonStyle::Secondary);
  ui::label(b, "Caption", actionCaption(action), Place::at(ui::kLeft, 32, 0, 400, 54), 32,
            palette::kText, TextAlign::Left, true);
  // An action with no controller button gets no label in this place.
  if (PadButton pad = padButtonFor(action); pad != PadButton::Count)
    ui::label(b, "Pad", padButtonCaption(pad), Place::at(ui::kRight, -240, 0, 110, 50), 28,
              palette::kMuted, TextAlign::Center, true);
  // Appended in call order, so entry i belongs to action i only while rows are built in ascending
  // order.
  screen.keyTexts.push_back(
      ui::labelOf(ui::label(b, "Key", "", Place::at(ui::kRight, -24, 0, 220, 54), 34,
                            palette::kGold, TextAlign::Center, true)));
}

// Over the rows while a key is awaited; a click on it is the mouse button being captured.
SceneObject& captureOverlay(SceneObject& panel, ControlsScreen& screen) {
  SceneObject& overlay = ui::dialog(panel, "CaptureOverlay", "", {1100, 320});
  overlay.add<PointerEventRelay>().onPointerDown = [&screen](const PointerEvent&) {
    screen.CaptureKey(Key::MouseLeft);
  };
  screen.captureText = ui::labelOf(ui::label(ui::card(overlay), "Text", "", Place::fill(40), 48,
                                             palette::kText, TextAlign::Center, true));
  overlay.setActive(false);
  return overlay;
}

}  // namespace

void buildControlsScreen(MenuScene& menu) {
  // The wb:: prefix is needed: unqualified, the name would find the one-argument function in menu
  // and stop there.
  wb::buildControlsScreen(*menu.controlsPanel, *menu.controlsScript, menu.mainMenuPanel,
                          menu.mainMenuScript);
}

}  // namespace menu

ControlsScreen& buildControlsScreen(SceneObject& panel, SceneObject& script,
                                    SceneObject* returnPanel, SceneObject* returnScript) {
  using namespace menu;
  ControlsScreen& s = script.add<ControlsScreen>();
  s.ControlsPanel = &panel;
  s.ControlsScript = &script;
  s.returnPanel = returnPanel;
  s.returnScript = returnScript;

  // Takes the taps, so nothing beneath the screen answers them.
  ui::panel(panel, "Backdrop", Place::fill(), Color::rgb(10, 12, 22, 0.9f), 0, true);
  header(panel, "CONTROLS", "PRESS A ROW, THEN ITS NEW KEY");
  ui::button(
      panel, "Back", "BACK", Place::at(ui::kTopLeft, 60, 45, 260, 110), [&s] { s.BackButton(); },
      ui::ButtonStyle::Secondary);
  for (std::size_t i = 0; i < kActionCount; ++i) actionRow(panel, s, static_cast<Action>(i), i);
  // Not on the largest button, which resets every key.
  panel.findChild(actionName(Action::MoveForward))->add<DefaultFocus>();
  // The tenth row ends at 206 + 9 * 64 + 58 = 840, which leaves 18 above this line; taller rows
  // would run into it.
  s.statusText = ui::labelOf(ui::label(panel, "Status", "", Place::at(ui::kTop, 0, 858, 1540, 46),
                                       32, palette::kGold, TextAlign::Center, true));
  ui::label(panel, "PadSticks",
            "CONTROLLER: LEFT STICK MOVES, RIGHT STICK LOOKS, LB PREVIOUS WEAPON; "
            "IN MENUS THE D-PAD, A AND B",
            Place::at(ui::kTop, 0, 908, 1540, 40), 26, palette::kMuted, TextAlign::Center);
  ui::button(
      panel, "Reset", "RESET TO DEFAULTS", Place::at(ui::kTopRight, -60, 45, 440, 110),
      [&s] { s.ResetDefaults(); }, ui::ButtonStyle::Danger, 36);
  // Added after the rows and buttons that it has to cover.
  s.captureOverlay = &captureOverlay(panel, s);
  return s;
}

}  // namespace wb
