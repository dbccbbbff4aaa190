#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/ui/RectTransform.h"

namespace wb {

// One on-screen control as the kit builds it: a square of `size` canvas units centred
// `offset` from its anchor (0,0 top-left to 1,1 bottom-right) in its parent, which spans
// `frame` of the screen (shares: x, y, width, height). A control stays inside its frame: the
// joystick's ring, a picture of the left half's move pad, stays on that half.
struct TouchControlSpec {
  std::string name;
  Vec2 anchor;
  Vec2 offset;
  float size = 100;
  Rect frame{0, 0, 1, 1};
};

// Where a player put a control: its centre as a share of the screen (x across, y down, 0 to 1)
// and its size as a factor of the built-in size.
struct TouchControlPlace {
  Vec2 centre;
  float scale = 1;
};

// The player's arrangement of the on-screen controls, as plain data the game keeps and hands
// to the kit. A control with no place here keeps its built-in one.
//
// Controls are squares in screen pixels. `settle` keeps every control whole on the screen, off
// the top band of the level's own buttons, and clear of every other, so that no tap can land on
// two: after a drag or a resize the moved control stays where it was put (clamped to the screen)
// and the others are pushed out of its way, each along the axis that frees it soonest, and then
// kept on screen in turn.
class TouchLayout {
 public:
  static constexpr float kMinScale = 0.6f;
  static constexpr float kMaxScale = 1.8f;
  // Canvas units along the top that stay clear: a level's time, score and pause button.
  static constexpr float kTopClearance = 170;

  std::map<std::string, TouchControlPlace> places;

  // The built-in arrangement of `specs` on a screen whose canvas has `canvasScale` pixels per
  // canvas unit.
  static TouchLayout defaults(const std::vector<TouchControlSpec>& specs, Vec2 screen,
                              float canvasScale);
  // The control's place here, else its built-in one.
  TouchControlPlace placeOf(const TouchControlSpec& spec, Vec2 screen, float canvasScale) const;
  // Its square in screen pixels.
  Rect rectOf(const TouchControlSpec& spec, Vec2 screen, float canvasScale) const;
  // Clamps every control onto the screen and pushes the others out of `moved`'s way (an empty
  // name: nothing is fixed, each pair is parted evenly). Sizes are clamped to the scale range.
  void settle(const std::vector<TouchControlSpec>& specs, Vec2 screen, float canvasScale,
              const std::string& moved);
  // Lays `rect` (a control's RectTransform) out at its place: anchored at its centre share.
  void apply(const TouchControlSpec& spec, RectTransform& rect) const;
};

}  // namespace wb
