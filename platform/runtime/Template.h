#pragma once

#include <functional>

namespace wb {

class Scene;
class SceneObject;

// A scene-object template (prefab): builds an object tree into a scene under `parent`
// (nullptr: a root) and returns its root. The scene places it and wakes it afterwards, so a
// template wires its fields before any Awake runs.
using Template = std::function<SceneObject&(Scene& scene, SceneObject* parent)>;

}  // namespace wb
