#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Math.h"

namespace wb {

class Button;
class Image;
class SceneObject;
class Slider;
class TextLabel;
struct SettingRow;

// The settings screen: an overlay over whatever opened it (the main menu's settings dialog, a
// paused level, tutorial or vehicle run), one tab per section of the settings table. A change
// is stored and put into effect at once; Back closes the overlay and leaves the screen under
// it as it was, so a paused level stays paused until its own Resume. Each row is reachable by
// its key's name without the prefix: a slider as NAME (NAME.value), the value a slider or a
// toggle shows as NAMEValue (NAMEValue.text).
class SettingsScreen : public Behaviour {
 public:
  static inline InstanceSlot<SettingsScreen> instance;
  SettingsScreen() { instance.set(this); }

  // The widgets of one row, set by the builder; a row has a slider (with - and + buttons) or
  // one button per value (a toggle's one button flips it).
  struct RowView {
    const SettingRow* row = nullptr;
    Slider* slider = nullptr;
    TextLabel* valueText = nullptr;
    std::vector<Button*> options;
  };

  SceneObject* panel = nullptr;  // the overlay, shown while open
  std::vector<SceneObject*> sections;
  std::vector<Button*> tabs;
  std::vector<RowView> rows;
  Color selectedColor, idleColor;  // of a chosen tab or option and the others

  const char* className() const override { return "SettingsScreen"; }
  void reflect(Reflection& r) override;
  void Awake() override;

  bool isOpen() const;
  void Open();
  void Back();
  void ShowSection(int index);
  // Stores the row's value, puts it into effect and shows it.
  void Set(const SettingRow& row, int value);
  void Step(const SettingRow& row, int steps);
  // A row's slider moved by a finger, the mouse or a scenario.
  void SliderMoved(const SettingRow& row, float value);
  int value(const SettingRow& row) const;

 private:
  void show(RowView& view, int value);
  void showAll();
  int section_ = 0;
  bool showing_ = false;  // a slider moved to show a value does not store it again
};

}  // namespace wb
