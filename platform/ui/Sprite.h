#pragma once

#include <string>

#include "platform/runtime/Math.h"

namespace wb {

// A picture for images and sprite renderers. Our art is drawn by the renderer from a named
// procedural style (shape + colours), so a sprite is a name, a pixel size and a tint.
struct Sprite {
  std::string name;
  Vec2 size{100, 100};  // pixels, as the sprite's bounds report
  Color tint;
  bool operator==(const Sprite&) const = default;
  bool empty() const { return name.empty(); }
};

}  // namespace wb
