#pragma once

#include "platform/runtime/Behaviour.h"

namespace wb {

class SpriteRenderer;

// Stretches the sprite on its object to fill the main camera's view on the first frame: the
// local scale becomes (view width / sprite width, view height / sprite height, 0), where the
// view is 2 x the orthographic size high and as wide as the screen's aspect ratio makes it.
// It is not recomputed when the screen size changes later.
class MultiResScript : public Behaviour {
 public:
  const char* className() const override { return "MultiResScript"; }
  void reflect(Reflection& r) override;
  void Start() override { ResizeSpriteToScreen(); }

 private:
  void ResizeSpriteToScreen();
  SpriteRenderer* render = nullptr;  // kept for the scene's data; the resize looks it up itself
};

}  // namespace wb
