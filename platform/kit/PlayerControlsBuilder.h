#pragma once

namespace wb {

class Scene;
class SceneObject;
struct FpsPlayerRig;

// The on-screen controls on `canvas`: a movement joystick over the left half, a look pad over
// the right half, and Fire, Reload, Jump, Switch and Use buttons, all feeding the rig's
// PlayerControls. Returns the object holding them (so a scene can show or hide them at once).
SceneObject& buildPlayerControls(Scene& scene, SceneObject& canvas, FpsPlayerRig& rig);

}  // namespace wb
