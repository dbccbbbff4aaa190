/*
 * Turns a trigger contact into a heal chance: an object without the tag is dropped at once,
 * otherwise the session's count rises, the sound is requested and the pickup is deactivated last.
 */
#include "level/playerTrigger.h"

#include "foundation/AudioScript.h"
#include "level/LevelManagerScript.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

void playerTrigger::OnTriggerEnter(Collider& other) {
  SceneObject& pickup = other.object();
  if (pickup.tag() != kPickupTag) return;
  LevelManagerScript::instance.call(log(), "playerTrigger: LevelManagerScript",
                                    [](LevelManagerScript& m) { ++m.healChances; });
  AudioScript::Play(log(), &AudioScript::PlayPickupHealthSound);
  pickup.setActive(false);
}

}  // namespace wb
