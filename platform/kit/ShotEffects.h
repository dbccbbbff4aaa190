#pragma once

#include "platform/runtime/Math.h"

namespace wb {

class Scene;

// Short-lived unlit primitives that make a shot visible: a thin streak from the muzzle to
// where the bullet stopped, and a spark (grey-yellow on a wall, dark red on flesh). They clear
// themselves away within a tenth of a second.
void spawnTracer(Scene& scene, Vec3 from, Vec3 to);
void spawnImpact(Scene& scene, Vec3 at, Vec3 normal, bool flesh);

}  // namespace wb
