#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// The root of a UI tree. Its children are laid out in the reference resolution, which is
// scaled to the screen by blending the width and height ratios (match 0: width, 1: height),
// so one layout serves phones from 16:9 to 20:9 and tablets at 4:3.
//
// The player sizes, fades and mirrors the play overlays (the HUD, the touch controls): `size`
// scales the layout on top of the screen fit, so corner-anchored parts grow from their
// corners; `opacity` scales every alpha drawn; `mirrored` swaps left and right for
// left-handed play, in drawing and in hit-testing alike.
class Canvas final : public Component {
 public:
  enum class Role { Screen, Hud, TouchControls };

  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;
  Role role = Role::Screen;  // which of the player's overlay settings apply
  float size = 1;
  float opacity = 1;
  bool mirrored = false;

  float scaleFor(Vec2 screen) const;
};

}  // namespace wb
