#pragma once

namespace wb {

class Scene;
class SceneObject;
struct FpsPlayerRig;

// The on-screen controls on `canvas`: a movement joystick over the left half, a look pad over
// the right half, and Fire, Reload, Jump, Switch and Use buttons, all feeding the rig's
// PlayerControls. The buttons and the joystick ring show once the screen is touched (TouchOnly);
// the pads take pointer presses from the start. Returns the object holding them (so a scene
// can show or hide them at once).
SceneObject& buildPlayerControls(Scene& scene, SceneObject& canvas, FpsPlayerRig& rig);

}  // namespace wb
