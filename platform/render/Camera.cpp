/*
 * Chooses the main camera afresh on each call, so changed flags or depths count from the next
 * call.
 */
#include "platform/render/Camera.h"

#include "platform/runtime/Scene.h"

namespace wb {

Camera* Camera::main(const Scene& scene) {
  Camera* best = nullptr;
  for (Camera* c : scene.findAll<Camera>())
    if (c->enabled() && c->isMain && (!best || c->depth > best->depth)) best = c;
  return best;
}

}  // namespace wb
