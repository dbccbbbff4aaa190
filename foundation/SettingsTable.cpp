/*
 * Holds the settings as one table and turns its rows into stored numbers, captions and effects.
 * makeRows fills the rows through three small builders; a row's apply function pushes a value into
 * scene objects or engine services. Reading adds the stored difference to the default and clamps
 * the sum; writing clamps and stores the difference but applies nothing. applySettings joins
 * reading and applying for the whole table, while settingRowProblems checks a table without
 * touching the store.
 */
#include "foundation/SettingsTable.h"

#include <algorithm>
#include <set>

#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "foundation/ViewAngleCamera.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"

namespace wb {
namespace {

using Kind = SettingRow::Kind;

float percent(int value) {
  return static_cast<float>(value) / 100;
}

// Reaches the objects present at the time of the call. One created later keeps its own value until
// the setting is applied again.
template <class T, class F>
void forEachInScene(Engine& engine, F&& f) {
  for (T* t : engine.scene().findAll<T>(true)) f(*t);
}

void forEachCanvas(Engine& engine, Canvas::Role role, auto&& f) {
  forEachInScene<Canvas>(engine, [&](Canvas& c) {
    if (c.role == role) f(c);
  });
}

// Takes a copy of the graphics settings, changes it and hands the whole back, so a row that
// changes one field leaves the others as they were.
void changeGraphics(Engine& engine, auto&& change) {
  AppServices::Graphics g = engine.app().graphics();
  change(g);
  engine.app().setGraphics(g);
}

// The player camera's field of view as it has always been; the level's end widens it to 90.
constexpr int kDefaultFieldOfView = 65;
constexpr float kLevelEndWidening = 25;

std::vector<SettingRow> makeRows() {
  namespace k = keys::settings;
  // The apply argument is a plain function pointer, so the lambdas passed to these builders cannot
  // capture; they get the engine and the value as arguments.
  auto slider = [](std::string section, std::string label, const char* key, int min, int max,
                   int step, int def, std::string unit, void (*apply)(Engine&, int)) {
    SettingRow r;
    r.kind = Kind::Slider, r.section = std::move(section), r.label = std::move(label);
    r.key = key, r.min = min, r.max = max, r.step = step, r.defaultValue = def;
    r.unit = std::move(unit), r.apply = apply;
    return r;
  };
  // Leaves step at its default of 1, as the choice builder does, so clamp can return each whole
  // number in the range.
  auto toggle = [](std::string section, std::string label, const char* key, bool def,
                   void (*apply)(Engine&, int)) {
    SettingRow r;
    r.kind = Kind::Toggle, r.section = std::move(section), r.label = std::move(label);
    r.key = key, r.min = 0, r.max = 1, r.defaultValue = def ? 1 : 0, r.apply = apply;
    return r;
  };
  auto choice = [](std::string section, std::string label, const char* key,
                   std::vector<std::string> choices, int def, void (*apply)(Engine&, int)) {
    SettingRow r;
    r.kind = Kind::Choice, r.section = std::move(section), r.label = std::move(label);
    // The count is taken before choices is moved from in the next statement; after the move it
    // could no longer be relied on. Three captions give the values 0 to 2.
    r.key = key, r.min = 0, r.max = static_cast<int>(choices.size()) - 1, r.defaultValue = def;
    r.choices = std::move(choices), r.apply = apply;
    return r;
  };
  return {
      slider("CONTROLS", "TOUCH LOOK SPEED", k::kTouchSensitivity, 25, 300, 5, 100, "%",
             [](Engine& e, int v) {
               forEachInScene<PlayerControls>(e, [v](auto& c) { c.touchLookScale = percent(v); });
             }),
      slider("CONTROLS", "MOUSE LOOK SPEED", k::kMouseSensitivity, 25, 300, 5, 100, "%",
             [](Engine& e, int v) {
               forEachInScene<PlayerControls>(e, [v](auto& c) { c.mouseLookScale = percent(v); });
             }),
      slider("CONTROLS", "GAMEPAD LOOK SPEED", k::kGamepadSensitivity, 25, 300, 5, 100, "%",
             [](Engine& e, int v) {
               forEachInScene<PlayerControls>(e, [v](auto& c) { c.gamepadLookScale = percent(v); });
             }),
      toggle("CONTROLS", "INVERT LOOK UP/DOWN", k::kInvertY, false,
             [](Engine& e, int v) {
               forEachInScene<PlayerControls>(e, [v](auto& c) { c.invertY = v != 0; });
             }),
      // Aim assist and vibration are the player's choice only; aim assist and rumble read them.
      choice("CONTROLS", "AIM ASSIST", k::kAimAssist, {"OFF", "LOW", "HIGH"}, 1, nullptr),
      toggle("CONTROLS", "VIBRATION", k::kVibration, true, nullptr),
      slider("GRAPHICS", "FIELD OF VIEW", k::kFieldOfView, 60, 100, 1, kDefaultFieldOfView, "°",
             [](Engine& e, int v) {
               // A motor without a camera object, or whose object has no Camera, is passed over.
               forEachInScene<PlayerMotor>(e, [v](PlayerMotor& m) {
                 if (Camera* c = m.cameraObject ? m.cameraObject->get<Camera>() : nullptr)
                   c->fieldOfView = static_cast<float>(v);
               });
               // These cameras keep their distance from the player's view: with an offset of 10, a
               // setting of 80 gives 90 degrees.
               forEachInScene<ViewAngleCamera>(e, [v](ViewAngleCamera& view) {
                 if (Camera* c = view.object().get<Camera>())
                   c->fieldOfView = static_cast<float>(v) + view.offset;
               });
             }),
      // AUTO leaves the scene's resolution to the device; off, the slider holds, 100 % too.
      toggle("GRAPHICS", "AUTO RENDER SCALE", k::kRenderScaleAuto, true,
             [](Engine& e, int v) {
               changeGraphics(e, [v](auto& g) { g.renderScaleAuto = v != 0; });
             }),
      [&] {
        // Built in a lambda called on the spot, because the slider builder has no parameter for
        // turnsOff.
        SettingRow r = slider("GRAPHICS", "RENDER SCALE", k::kRenderScale, 50, 100, 5, 100, "%",
                              [](Engine& e, int v) {
                                changeGraphics(e, [v](auto& g) { g.renderScale = percent(v); });
                              });
        r.turnsOff = k::kRenderScaleAuto;
        return r;
      }(),
      toggle("GRAPHICS", "SHADOWS", k::kShadows, true,
             [](Engine& e, int v) { changeGraphics(e, [v](auto& g) { g.shadows = v != 0; }); }),
      choice("GRAPHICS", "FRAME RATE CAP", k::kFrameCap, {"30", "60"}, 1,
             [](Engine& e, int v) {
               // The row stores the caption's index, not the rate. The mapping here must follow
               // the order of the captions, 0 for "30" and 1 for "60".
               changeGraphics(e, [v](auto& g) { g.frameCap = v == 0 ? 30 : 60; });
             }),
      slider("AUDIO", "MUSIC VOLUME", k::kMusicVolume, 0, 100, 5, 100, "%",
             [](Engine& e, int v) { e.audio().setMusicVolume(percent(v)); }),
      slider("AUDIO", "EFFECTS VOLUME", k::kEffectsVolume, 0, 100, 5, 100, "%",
             [](Engine& e, int v) { e.audio().setEffectsVolume(percent(v)); }),
      slider("HUD", "CONTROLS SIZE", k::kControlsSize, 60, 140, 5, 100, "%",
             [](Engine& e, int v) {
               forEachCanvas(e, Canvas::Role::TouchControls, [v](auto& c) { c.size = percent(v); });
             }),
      slider("HUD", "CONTROLS OPACITY", k::kControlsOpacity, 20, 100, 5, 100, "%",
             [](Engine& e, int v) {
               forEachCanvas(e, Canvas::Role::TouchControls,
                             [v](auto& c) { c.opacity = percent(v); });
             }),
      slider("HUD", "HUD SIZE", k::kHudSize, 60, 140, 5, 100, "%",
             [](Engine& e, int v) {
               forEachCanvas(e, Canvas::Role::Hud, [v](auto& c) { c.size = percent(v); });
             }),
      slider("HUD", "HUD OPACITY", k::kHudOpacity, 20, 100, 5, 100, "%",
             [](Engine& e, int v) {
               forEachCanvas(e, Canvas::Role::Hud, [v](auto& c) { c.opacity = percent(v); });
             }),
      toggle("HUD", "LEFT-HANDED LAYOUT", k::kLeftHanded, false,
             [](Engine& e, int v) {
               // Both canvas roles are mirrored together, so the HUD and the touch controls change
               // sides as one.
               for (Canvas::Role role : {Canvas::Role::Hud, Canvas::Role::TouchControls})
                 forEachCanvas(e, role, [v](auto& c) { c.mirrored = v != 0; });
             }),
  };
}

}  // namespace

// Finds the steps on both sides of the value and takes the nearer, the lower on a tie. On a row of
// 50 to 100 by 5, 73 lies between 70 and 75 and gives 75, while 72 gives 70.
int SettingRow::clamp(int value) const {
  // std::clamp requires that the upper bound is not below the lower, so a row with max under min
  // is treated as holding min alone.
  const int v = std::clamp(value, min, std::max(min, max));
  // Keeps the division below from dividing by zero when a row has a step of 0, which
  // settingRowProblems can pass in.
  const int s = std::max(1, step);
  const int below = min + (v - min) / s * s;
  // The cap makes max reachable even when the step does not divide the range: from 0 to 10 by 4, a
  // value of 10 gives 10.
  const int above = std::min(below + s, max);
  return v - below <= above - v ? below : above;
}

std::string SettingRow::valueText(int value) const {
  switch (kind) {
    case Kind::Toggle:
      return value ? "ON" : "OFF";
    case Kind::Choice:
      // An index outside the captions gives an empty text instead of reading past the list.
      return value >= 0 && value < static_cast<int>(choices.size())
                 ? choices[static_cast<std::size_t>(value)]
                 : "";
    case Kind::Slider:
      break;
  }
  return std::to_string(value) + unit;
}

const std::vector<SettingRow>& settingRows() {
  // Built on the first call and never changed afterwards, so pointers and references to its rows
  // stay valid. The settings screen relies on this when it compares rows by address.
  static const std::vector<SettingRow> rows = makeRows();
  return rows;
}

// Returns null when no row has the key, so callers must test the result.
const SettingRow* findSettingRow(std::string_view key) {
  for (const SettingRow& r : settingRows())
    if (r.key == key) return &r;
  return nullptr;
}

std::vector<std::string> settingSections(const std::vector<SettingRow>& rows) {
  std::vector<std::string> out;
  for (const SettingRow& r : rows)
    if (std::find(out.begin(), out.end(), r.section) == out.end()) out.push_back(r.section);
  return out;
}

// Goes on after a fault, so one row can add several lines and a single call reports the whole
// table.
std::vector<std::string> settingRowProblems(const std::vector<SettingRow>& rows) {
  std::vector<std::string> problems;
  std::set<std::string> keysSeen;
  for (const SettingRow& r : rows) {
    auto fault = [&](const std::string& what) {
      problems.push_back("setting \"" + r.key + "\" (" + r.label + "): " + what);
    };
    if (!r.key.starts_with(kSettingsKeyPrefix) || r.key.size() == kSettingsKeyPrefix.size())
      fault("its key must start with \"Settings.\" and name the setting");
    // The first row with a key passes; each later one with the same key is reported.
    if (!keysSeen.insert(r.key).second) fault("its key is used by another row");
    if (r.label.empty() || r.section.empty()) fault("it needs a label and a section");
    // The step is tested first, so the remainder is never taken with a step of 0.
    if (r.kind == Kind::Slider && (r.step < 1 || r.min >= r.max || (r.max - r.min) % r.step != 0))
      fault("a slider needs min below max and a step from 1 that divides max - min");
    if (r.kind == Kind::Toggle && (r.min != 0 || r.max != 1))
      fault("a toggle's values are 0 and 1");
    if (r.kind == Kind::Choice &&
        (r.choices.size() < 2 || r.min != 0 || r.max != static_cast<int>(r.choices.size()) - 1))
      fault("a choice needs at least two captions, its values counting them from 0");
    if (!r.turnsOff.empty()) {
      auto toggle = std::find_if(rows.begin(), rows.end(),
                                 [&](const SettingRow& o) { return o.key == r.turnsOff; });
      // The end test must come first, since the other two dereference the iterator. The address
      // comparison rejects a toggle that names itself.
      if (toggle == rows.end() || toggle->kind != Kind::Toggle || &*toggle == &r)
        fault("the row it turns off, \"" + r.turnsOff + "\", is no other toggle of the table");
    }
    // A default has to survive clamp unchanged. With 25 to 300 by 5, 100 passes, but 102 would
    // come back as 100 and is reported.
    if (r.defaultValue < r.min || r.defaultValue > r.max ||
        r.clamp(r.defaultValue) != r.defaultValue)
      fault("its default " + std::to_string(r.defaultValue) + " is not one of its values");
  }
  return problems;
}

int readSetting(SettingsStore& store, Log& log, const SettingRow& row) {
  // FIELD OF VIEW with 15 stored reads 65 + 15 = 80; 50 stored makes 115 and is clamped to 100.
  // Changing a row's default therefore shifts what players have already stored: the same 15 over a
  // default of 70 would read 85.
  return row.clamp(row.defaultValue + storedInt(store, log, row.key));
}

int writeSetting(SettingsStore& store, const SettingRow& row, int value) {
  const int v = row.clamp(value);
  // The difference can be negative: a toggle that is on by default, such as SHADOWS, is stored as
  // -1 when off. Code that reads the key directly must add the default, as readSetting does.
  store.setInt(row.key, v - row.defaultValue);
  return v;
}

void applySettings(Engine& engine) {
  // Rows without an apply function, AIM ASSIST and VIBRATION, are skipped; their values are read
  // when needed.
  for (const SettingRow& row : settingRows())
    if (row.apply) row.apply(engine, readSetting(engine.store(), engine.log(), row));
}

float levelEndFieldOfView(SettingsStore& store, Log& log) {
  const SettingRow* row = findSettingRow(keys::settings::kFieldOfView);
  const int chosen = row ? readSetting(store, log, *row) : kDefaultFieldOfView;
  // The sum is not clamped to the row's range: a chosen 100 gives 125 degrees.
  return static_cast<float>(chosen) + kLevelEndWidening;
}

}  // namespace wb
