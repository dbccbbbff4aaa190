/*
 * Logs gaps in scene wiring and lets the run go on. The reference check walks the fields the
 * behaviour registers in reflect, so a field left out there is not checked; the sound helper looks
 * for its source afresh at each call.
 */
#include "foundation/SceneChecks.h"

#include <algorithm>
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Reflection.h"

namespace wb {

void reportUnsetReferences(Behaviour& behaviour,
                           std::initializer_list<std::string_view> mayBeUnset) {
  Reflection r;
  behaviour.reflect(r);
  for (const FieldEntry& f : r.fields()) {
    if (!f.isReference()) continue;
    // Names are compared whole and case-sensitively, so a misspelt entry exempts nothing.
    if (std::find(mayBeUnset.begin(), mayBeUnset.end(), f.name) != mayBeUnset.end()) continue;
    if (!f.object())
      behaviour.engine().log().line(std::string(behaviour.className()) + ": scene field \"" +
                                    f.name + "\" is not set");
  }
}

void playOnOwnSource(Behaviour& behaviour, const SoundClip& clip) {
  if (auto* source = behaviour.object().get<SoundSource>())
    source->playOneShot(clip);
  else
    behaviour.engine().log().line(std::string(behaviour.className()) + ": no sound source on \"" +
                                  behaviour.object().name() + "\" for " + clip.name);
}

}  // namespace wb
