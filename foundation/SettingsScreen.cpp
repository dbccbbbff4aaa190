/*
 * Shows the settings table as widgets and turns input into stored values. Slider moves and steps
 * end in Set, which snaps, stores and applies the value, then redraws the row through show.
 * Opening redraws all rows from the store, so the widgets hold no state of their own to keep in
 * step.
 */
#include "foundation/SettingsScreen.h"

#include <cmath>

#include "foundation/SceneChecks.h"
#include "foundation/SettingsTable.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

void tint(Button* b, Color c) {
  if (b && b->targetGraphic) b->targetGraphic->color = c;
}

}  // namespace

void SettingsScreen::reflect(Reflection& r) {
  WB_REF(r, panel);
  r.field("section", section_);
  for (RowView& view : rows) {
    const std::string name = view.row->key.substr(kSettingsKeyPrefix.size());
    if (view.slider) r.ref(name, view.slider);
    if (view.valueText) r.ref(name + "Value", view.valueText);
  }
  WB_OP(r, Open);
  WB_OP(r, Back);
  r.opText("ShowSection", [this](const std::string& text) {
    // The text is matched against each index written out, so "1" opens the second tab and text
    // that is no index does nothing.
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (std::to_string(i) == text) ShowSection(static_cast<int>(i));
  });
}

void SettingsScreen::Awake() {
  reportUnsetReferences(*this);
}

void SettingsScreen::SliderMoved(const SettingRow& row, float v) {
  if (!showing_) Set(row, static_cast<int>(std::lround(v)));
}

bool SettingsScreen::isOpen() const {
  return panel && panel->activeInHierarchy();
}

void SettingsScreen::Open() {
  showAll();
  ShowSection(section_);
  if (panel) panel->setActive(true);
}

void SettingsScreen::Back() {
  if (panel) panel->setActive(false);
}

void SettingsScreen::ShowSection(int index) {
  // An index outside the sections leaves the current tab as it was.
  if (index < 0 || index >= static_cast<int>(sections.size())) return;
  section_ = index;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    sections[i]->setActive(on);
    if (i < tabs.size()) tint(tabs[i], on ? selectedColor : idleColor);
  }
}

int SettingsScreen::value(const SettingRow& row) const {
  return readSetting(engine().store(), engine().log(), row);
}

void SettingsScreen::Set(const SettingRow& row, int v) {
  // A drag reports every pointer move; only a new step is worth a write to the store.
  int stored = row.clamp(v);
  // Compares snapped values: with step 5 and 100 stored, a drag to 102 snaps to 100 and writes
  // nothing.
  if (stored != value(row)) {
    stored = writeSetting(engine().store(), row, v);
    if (row.apply) row.apply(engine(), stored);
    // Reached on a real change only. Moving RENDER SCALE from 100 to 80 also stores, applies and
    // redraws AUTO RENDER SCALE as off.
    if (const SettingRow* overridden = findSettingRow(row.turnsOff)) Set(*overridden, 0);
  }
  // Runs without a change too, which pulls a slider left at 102 back to 100. Rows match by
  // address, so pass the table's own entry, not a copy.
  for (RowView& view : rows)
    if (view.row == &row) show(view, stored);
}

void SettingsScreen::Step(const SettingRow& row, int steps) {
  Set(row, value(row) + steps * row.step);
}

void SettingsScreen::show(RowView& view, int v) {
  if (view.valueText) view.valueText->text = view.row->valueText(v);
  if (view.slider) {
    showing_ = true;
    view.slider->setValue(static_cast<float>(v));
    showing_ = false;
  }
  for (std::size_t i = 0; i < view.options.size(); ++i) {
    // A toggle's single button has index 0, so comparing the index with the value would light it
    // when off.
    const bool chosen =
        view.row->kind == SettingRow::Kind::Toggle ? v != 0 : static_cast<int>(i) == v;
    tint(view.options[i], chosen ? selectedColor : idleColor);
  }
}

void SettingsScreen::showAll() {
  for (RowView& view : rows) show(view, value(*view.row));
}

}  // namespace wb
