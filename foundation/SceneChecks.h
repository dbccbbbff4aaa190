#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/runtime/SceneObject.h"

namespace wb {

class Behaviour;
struct SoundClip;

// Loud preconditions for scene wiring. A behaviour calls reportUnsetReferences once when it is
// created: every reference field it registers that the scene left unset gets one log line
// naming the class and the field ("VehicleSelection: scene field \"vcam\" is not set"), and its
// operations then skip that object through setActiveIfSet instead of crashing. Fields the scene
// may leave unset (the behaviour fills them itself at run time, or keeps them only as scene
// data) are named in `mayBeUnset`.
void reportUnsetReferences(Behaviour& behaviour,
                           std::initializer_list<std::string_view> mayBeUnset = {});

inline void setActiveIfSet(SceneObject* object, bool active) {
  if (object) object->setActive(active);
}

// Plays `clip` once on the sound source of the behaviour's own object; without one, a log line
// names the object and the clip.
void playOnOwnSource(Behaviour& behaviour, const SoundClip& clip);

}  // namespace wb
