#pragma once

#include <string>
#include <vector>

#include "platform/kit/TouchLayout.h"

namespace wb {

class Engine;
class Log;
class SettingsStore;

namespace keys {
// "Settings.TouchLayout.<aspect>.<control>.X" (and ".Y", ".Size"): a control's centre across
// and down in thousandths of the screen, 1 to 1000, and its size in percent of the built-in
// one; 0 (never written) keeps the built-in place.
inline constexpr const char* kTouchLayoutPrefix = "Settings.TouchLayout.";
}  // namespace keys

// The controls the player arranges: the kit's, and a level's HEAL button ("HEAL", left of the
// screen's middle on the main canvas, which the controls size does not scale).
const std::vector<TouchControlSpec>& arrangedControlSpecs();
const TouchControlSpec& healControlSpec();

// The player's touch-control layouts, one per screen shape, since a place that suits a wide
// phone leaves a tablet's thumbs short: 4:3 (and squarer), 16:9 and 20:9 (and wider).
class TouchLayoutStore {
 public:
  // "4x3", "16x9" or "20x9" for a screen of that size in pixels (either orientation).
  static std::string aspectBucket(Vec2 screen);
  // The stored places of `specs` for the screen's shape; controls never placed keep theirs.
  static TouchLayout load(SettingsStore& store, Log& log, Vec2 screen,
                          const std::vector<TouchControlSpec>& specs);
  // The arranged controls as the player placed them for the engine's screen, settled on it at the
  // player's controls size: whole on the screen and apart.
  static TouchLayout playerLayout(Engine& engine);
  // The same with every arranged control placed, at its built-in place where none is stored:
  // what controls already on the screen move to when the layout changes under them.
  static TouchLayout placedLayout(Engine& engine);
  // Keeps every control of `layout` that has a place, as one write.
  static void save(SettingsStore& store, Vec2 screen, const TouchLayout& layout);
  // Forgets the screen shape's places: its controls go back to their built-in ones.
  static void reset(SettingsStore& store, Vec2 screen, const std::vector<TouchControlSpec>& specs);
  // Whether `key` is one of these; the checked store path takes its range from here.
  static bool isLayoutKey(const std::string& key);
  static bool isSizeKey(const std::string& key);
};

}  // namespace wb
