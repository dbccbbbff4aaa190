#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Engine;
class Log;
class SettingsStore;

// One row of the settings screen: what it shows, where it is stored and how it takes effect.
// Values are whole numbers in the row's own unit (percent, degrees, frames a second, a choice's
// index; a toggle is 0 or 1). The store keeps each under its "Settings." key as the difference
// from the row's default, so a key never written (which reads 0) is the default.
struct SettingRow {
  enum class Kind { Slider, Toggle, Choice };

  Kind kind = Kind::Slider;
  std::string section;  // the screen's tab
  std::string label;
  std::string key;
  int min = 0, max = 1, step = 1;  // a toggle is 0..1, a choice 0..choices-1
  int defaultValue = 0;
  std::vector<std::string> choices;  // a choice's captions, by value
  std::string unit;                  // after a slider's number ("%")
  // Puts the value into effect now, in the running scene and the engine's services; none for
  // a value that another part reads when it needs it.
  void (*apply)(Engine&, int value) = nullptr;
  // The key of a toggle that the player's own choice on this row switches off: moving the
  // render scale's slider is a choice over AUTO.
  std::string turnsOff;

  int clamp(int value) const;  // into the range, onto the nearest step
  std::string valueText(int value) const;
};

inline constexpr std::string_view kSettingsKeyPrefix = "Settings.";

// Every setting, in screen order.
const std::vector<SettingRow>& settingRows();
const SettingRow* findSettingRow(std::string_view key);
// The sections in order of first appearance.
std::vector<std::string> settingSections(const std::vector<SettingRow>& rows);
// What is wrong with a table, one line per fault naming the row; empty when sound.
std::vector<std::string> settingRowProblems(const std::vector<SettingRow>& rows);

// The stored value of a row, through the checked path of every stored integer.
int readSetting(SettingsStore& store, Log& log, const SettingRow& row);
// Stores `value` (clamped onto the row's steps) and returns what was stored.
int writeSetting(SettingsStore& store, const SettingRow& row, int value);
// Every row's stored value put into effect.
void applySettings(Engine& engine);

// The player camera's view when a level or the tutorial ends: widened by the same angle from
// the player's field of view as from the default (65 to 90 degrees).
float levelEndFieldOfView(SettingsStore& store, Log& log);

}  // namespace wb
