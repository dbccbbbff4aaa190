#pragma once

#include <string>

#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SceneObject;
class Image;
class TextLabel;

// Small UI helpers for the kit's own HUD and controls. Positions are in canvas reference
// units from an anchor (0,0 top-left to 1,1 bottom-right).
class KitWidgets {
 public:
  static SceneObject& box(Scene& s, SceneObject& parent, const std::string& name, Vec2 anchor,
                          Vec2 offset, Vec2 size);
  static SceneObject& stretch(Scene& s, SceneObject& parent, const std::string& name,
                              Vec2 anchorMin, Vec2 anchorMax);
  static Image& image(SceneObject& o, Color color, float cornerRadius = 0, bool takesTaps = false);
  static TextLabel& label(Scene& s, SceneObject& parent, const std::string& text, float size,
                          Color color);
};

}  // namespace wb
