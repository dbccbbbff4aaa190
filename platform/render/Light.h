#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

// The scene's directional light (along the object's forward), with ambient light and fog.
class Light : public Component {
 public:
  Color color{1, 0.97f, 0.9f, 1};
  float intensity = 1;
  Color ambient = Color::rgb(90, 100, 120);
  Color fogColor = Color::rgb(150, 180, 210);
  float fogStart = 40;
  float fogEnd = 180;
};

}  // namespace wb
