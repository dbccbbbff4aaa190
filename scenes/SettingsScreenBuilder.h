#pragma once

#include <functional>

#include "scenes/UiKit.h"

namespace wb {

class ControlLayoutEditor;
class ControlsScreen;
class Scene;
class SceneObject;
class SettingsScreen;

// Where the settings screen's CONTROLS and CONTROL LAYOUT buttons lead.
struct SettingsLinks {
  std::function<void()> controls;
  std::function<void()> layout;
};

// The settings screen over `parent` (a canvas or a full-screen layer), built hidden from the
// settings table: a tab per section, a row per setting, and the links. Built after the screens
// it covers, so it draws over them.
SettingsScreen& buildSettingsScreen(SceneObject& parent, const SettingsLinks& links);

// A paused level's settings: the screen and the two it links to, each returning to it.
struct PauseSettings {
  SettingsScreen* screen = nullptr;
  ControlsScreen* controls = nullptr;
  ControlLayoutEditor* layout = nullptr;
};
// Over `parent`, the pause panel's layer; `layoutClosed` (may be empty) runs as the layout
// editor closes, so the level's controls can take the new places.
PauseSettings buildPauseSettings(Scene& scene, SceneObject& parent,
                                 std::function<void()> layoutClosed);

// A pause panel's SETTINGS button, opening `screen` over it.
void settingsButton(SceneObject& card, const ui::Place& place, SettingsScreen& screen);
// For BackKeyPause::closeOverlay: while one of them is open the back key closes the top one.
std::function<bool()> closeOnBackKey(const PauseSettings& settings);

}  // namespace wb
