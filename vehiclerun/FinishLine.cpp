/*
 * Walks from the entering collider's object up through its parents until it meets the run's
 * `Loader`, so a part nested under the vehicle counts as the vehicle.
 */
#include "vehiclerun/FinishLine.h"

#include "foundation/SceneChecks.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "vehiclerun/GamePlayScript.h"

namespace wb {

void FinishLine::reflect(Reflection& r) {
  WB_REF(r, run);
}

void FinishLine::Awake() {
  reportUnsetReferences(*this);
}

void FinishLine::OnTriggerEnter(Collider& other) {
  if (!run || run->ended() || !run->Loader) return;
  for (const SceneObject* o = &other.object(); o; o = o->parent()) {
    if (o != run->Loader) continue;
    log().line("Finish");
    // This makes `ended()` true, which turns later entries away.
    run->LevelComplete();
    return;
  }
}

}  // namespace wb
