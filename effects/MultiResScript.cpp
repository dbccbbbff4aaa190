/*
 * Works out a sprite's scale from its unscaled size and the camera's view in world units.
 */
#include "effects/MultiResScript.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"

namespace wb {

void MultiResScript::reflect(Reflection& r) {
  WB_REF(r, render);
  WB_OP(r, ResizeSpriteToScreen);
}

void MultiResScript::ResizeSpriteToScreen() {
  SceneObject& o = object();
  auto* sprite = o.get<SpriteRenderer>();
  if (!sprite) return;
  // Measured at scale 1, so a repeat call does not build on the last stretch.
  o.localScale = {1, 1, 1};
  Vec2 bounds = sprite->boundsSize();
  Camera* camera = Camera::main(scene());
  Vec2 screen = engine().screenSize();
  if (!camera || bounds.x <= 0 || bounds.y <= 0 || screen.x <= 0 || screen.y <= 0) {
    log().line("MultiResScript on \"" + o.name() +
               "\": needs a main camera, a sprite with a size and a screen size");
    return;
  }
  // Size 5 on a 1920 x 1080 screen gives a view 10 high and about 17.78 wide.
  float worldHeight = 2.0f * camera->orthographicSize;
  float worldWidth = worldHeight / screen.y * screen.x;
  o.localScale = {worldWidth / bounds.x, worldHeight / bounds.y, 0};
}

}  // namespace wb
