/*
 * Creates one coloured shape under a parent. The created object is returned by reference, so a
 * caller can go on to adjust it.
 */
#include "scenes/Scenery.h"

#include "platform/runtime/Scene.h"

namespace wb {

SceneObject& prop(Scene& scene, SceneObject& parent, const std::string& name, Primitive shape,
                  Vec3 at, Vec3 size, Color color, Quat rotation) {
  SceneObject& o = scene.create(name, &parent);
  o.localPosition = at;
  o.localScale = size;
  o.localRotation = rotation;
  MeshRenderer& mesh = o.add<MeshRenderer>();
  mesh.primitive = shape;
  mesh.material->color = color;
  return o;
}

}  // namespace wb
