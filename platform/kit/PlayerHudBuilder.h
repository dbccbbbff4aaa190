#pragma once

namespace wb {

class Scene;
class SceneObject;
struct FpsPlayerRig;

// The kit's heads-up read-outs on `canvas` (a Canvas object): health bar and text, ammunition
// and weapon name, crosshair with hit markers (body and head), use prompt, and the full-screen fade
// on top. Wires them into the rig's player, weapon manager and use action.
void buildPlayerHud(Scene& scene, SceneObject& canvas, FpsPlayerRig& rig);

}  // namespace wb
