/*
 * Turns the touch-control places a player stores as integers into a TouchLayout and back. Keys
 * carry the screen's shape, so one shape's places never touch another's. load() reads through
 * storedInt(), which repairs numbers out of range, and playerLayout() settles the result against
 * the player's controls size. placedLayout() then fills the gaps with built-in places. save() and
 * reset() write the same keys, so both sides must agree on the units and on 0 meaning "not
 * placed".
 */
#include "foundation/TouchLayoutStore.h"

#include <algorithm>
#include <cmath>

#include "foundation/PlayerAssistSettings.h"
#include "foundation/StoredInt.h"
#include "platform/kit/PlayerControlsBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreTransaction.h"
#include "platform/ui/Canvas.h"

namespace wb {
namespace {

// For instance "Settings.TouchLayout.16x9.HEAL.Size". storedIntRange() picks the range from the
// prefix and the ".Size" ending, so a changed format must change there too.
std::string keyOf(Vec2 screen, const std::string& control, const char* part) {
  return keys::kTouchLayoutPrefix + TouchLayoutStore::aspectBucket(screen) + "." + control + "." +
         part;
}

// 0.4567 becomes 457. The lower bound is 1 because a stored 0 would make load() skip the control.
std::int32_t thousandths(float share) {
  return static_cast<std::int32_t>(std::clamp(std::lround(share * 1000), 1L, 1000L));
}

// The length check comes first, since the subtraction would wrap around for a string shorter than
// the tail.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

const TouchControlSpec& healControlSpec() {
  static const TouchControlSpec heal{"HEAL", {0, 0.5f}, {145, -90}, 150};
  return heal;
}

// Built once and kept for the program's life, so pointers into the list, such as the editor's
// specOf() returns, stay good.
const std::vector<TouchControlSpec>& arrangedControlSpecs() {
  static const std::vector<TouchControlSpec> specs = [] {
    std::vector<TouchControlSpec> all = playerControlSpecs();
    all.push_back(healControlSpec());
    return all;
  }();
  return specs;
}

std::string TouchLayoutStore::aspectBucket(Vec2 screen) {
  // The floor of 1 keeps an empty screen from dividing by zero. 1080 by 2400 gives 2.22, so
  // "20x9".
  const float w = std::max(screen.x, screen.y), h = std::max(1.0f, std::min(screen.x, screen.y));
  const float aspect = w / h;
  // Halfway (on the ratio's scale) between the shapes' own ratios, 1.33, 1.78 and 2.22.
  if (aspect < 1.54f) return "4x3";
  if (aspect < 1.99f) return "16x9";
  return "20x9";
}

TouchLayout TouchLayoutStore::load(SettingsStore& store, Log& log, Vec2 screen,
                                   const std::vector<TouchControlSpec>& specs) {
  TouchLayout layout;
  for (const TouchControlSpec& spec : specs) {
    const std::int32_t x = storedInt(store, log, keyOf(screen, spec.name, "X"));
    const std::int32_t y = storedInt(store, log, keyOf(screen, spec.name, "Y"));
    // Half a place is no place: with either number 0 the control is left out and its size is not
    // read.
    if (x == 0 || y == 0) continue;
    const std::int32_t size = storedInt(store, log, keyOf(screen, spec.name, "Size"));
    layout.places[spec.name] = {{static_cast<float>(x) / 1000, static_cast<float>(y) / 1000},
                                size == 0 ? 1.0f : static_cast<float>(size) / 100};
  }
  return layout;
}

namespace {

// Measures on a temporary canvas of the player's controls size, as the editor does with its own,
// so both settle a layout at the same scale.
float controlsCanvasScale(Engine& engine) {
  Canvas controls;
  controls.size = touchControlsSize(engine);
  return controls.scaleFor(engine.screenSize());
}

}  // namespace

TouchLayout TouchLayoutStore::playerLayout(Engine& engine) {
  const Vec2 screen = engine.screenSize();
  TouchLayout layout = load(engine.store(), engine.log(), screen, arrangedControlSpecs());
  // A store edited by hand (or saved on a screen of another size of the same shape) could
  // leave controls over each other; an untouched layout keeps the built-in places as they are.
  if (!layout.places.empty())
    layout.settle(arrangedControlSpecs(), screen, controlsCanvasScale(engine), "");
  return layout;
}

TouchLayout TouchLayoutStore::placedLayout(Engine& engine) {
  TouchLayout layout = playerLayout(engine);
  const TouchLayout built = TouchLayout::defaults(arrangedControlSpecs(), engine.screenSize(),
                                                  controlsCanvasScale(engine));
  // insert() skips names already present, so the player's places win over the built-in ones.
  layout.places.insert(built.places.begin(), built.places.end());
  return layout;
}

void TouchLayoutStore::save(SettingsStore& store, Vec2 screen, const TouchLayout& layout) {
  StoreTransaction together(store);
  for (const auto& [name, place] : layout.places) {
    store.setInt(keyOf(screen, name, "X"), thousandths(place.centre.x));
    store.setInt(keyOf(screen, name, "Y"), thousandths(place.centre.y));
    const float scale = std::clamp(place.scale, TouchLayout::kMinScale, TouchLayout::kMaxScale);
    store.setInt(keyOf(screen, name, "Size"), static_cast<std::int32_t>(std::lround(scale * 100)));
  }
}

void TouchLayoutStore::reset(SettingsStore& store, Vec2 screen,
                             const std::vector<TouchControlSpec>& specs) {
  StoreTransaction together(store);
  // Writes 0 instead of removing keys; storedInt() lets that 0 through unrepaired.
  for (const TouchControlSpec& spec : specs)
    for (const char* part : {"X", "Y", "Size"}) store.setInt(keyOf(screen, spec.name, part), 0);
}

bool TouchLayoutStore::isLayoutKey(const std::string& key) {
  return key.rfind(keys::kTouchLayoutPrefix, 0) == 0;
}

// A size key is a layout key as well, so range lookups must ask this first or sizes would get the
// 1 to 1000 range.
bool TouchLayoutStore::isSizeKey(const std::string& key) {
  return isLayoutKey(key) && endsWith(key, ".Size");
}

}  // namespace wb
