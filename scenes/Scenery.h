#pragma once

#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SceneObject;

// A plain coloured primitive under `parent`, for scenery: at a local position in metres,
// scaled to `size`, turned by `rotation`, with a material of its own.
SceneObject& prop(Scene& scene, SceneObject& parent, const std::string& name, Primitive shape,
                  Vec3 at, Vec3 size, Color color, Quat rotation = {});

}  // namespace wb
