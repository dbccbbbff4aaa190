#pragma once

namespace wb {

class Scene;
class SceneObject;
struct WeaponTuning;

// Builds weapon `slot` of the weapon order (0 the fallback sidearm, then pistol, SMG, shotgun,
// rifle, sniper rifle and heavy machine gun) under `holder`, the camera's weapon mount: the
// Weapon with its tuning and sounds, a first-person model of primitives and a muzzle flash.
// Model units are metres in the mount's space (+Z forward).
SceneObject& buildWeapon(Scene& scene, SceneObject& holder, int slot, const WeaponTuning& tuning);

}  // namespace wb
