#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Sprite.h"

namespace wb {

// A sprite drawn in the world on the object's XY plane, one world unit per 100 pixels.
class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color;
  // Size in world units of the unscaled sprite.
  Vec2 boundsSize() const { return {sprite.size.x / 100.0f, sprite.size.y / 100.0f}; }
};

}  // namespace wb
