#pragma once

#include <vector>

#include "platform/kit/TouchLayout.h"

namespace wb {

class Scene;
class SceneObject;
struct FpsPlayerRig;

// The on-screen controls on `canvas`: a movement joystick over the left half, a look pad over
// the right half, and Fire, Reload, Jump, Switch and Use buttons, all feeding the rig's
// PlayerControls. The buttons and the joystick ring show once the screen is touched (TouchOnly);
// the pads take pointer presses from the start. Returns the object holding them (so a scene
// can show or hide them at once). Each control sits where `layout` puts it, else at its
// built-in place.
SceneObject& buildPlayerControls(Scene& scene, SceneObject& canvas, FpsPlayerRig& rig,
                                 const TouchLayout& layout = {});

// Moves and sizes the controls `buildPlayerControls` put on `panel` to `layout`, as when the
// player rearranges them in the middle of a level.
void applyPlayerLayout(SceneObject& panel, const TouchLayout& layout);

// The controls a player may arrange, by the names their objects carry: the joystick's ring
// ("Joystick", on the move pad's left half) and the FIRE, JUMP, RELOAD, SWITCH and USE buttons.
const std::vector<TouchControlSpec>& playerControlSpecs();

}  // namespace wb
