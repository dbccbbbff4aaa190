#pragma once

#include <functional>

#include "scenes/UiKit.h"

namespace wb {

class SceneObject;
class SettingsScreen;

// The settings screen over `parent` (a canvas or a full-screen layer), built hidden from the
// settings table: a tab per section, a row per setting. Built after the screens it covers, so
// it draws over them.
SettingsScreen& buildSettingsScreen(SceneObject& parent);

// A pause panel's SETTINGS button, opening `screen` over it.
void settingsButton(SceneObject& card, const ui::Place& place, SettingsScreen& screen);
// For BackKeyPause::closeOverlay: while the screen is open the back key closes it.
std::function<bool()> closeOnBackKey(SettingsScreen& screen);

}  // namespace wb
