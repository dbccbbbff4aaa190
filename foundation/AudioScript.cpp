/*
 * Plays named clips through one sound source; the sound operations all end in play, where an unset
 * clip or a missing source means silence.
 */
#include "foundation/AudioScript.h"

#include "platform/audio/SoundSource.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

void AudioScript::reflect(Reflection& r) {
  WB_FIELD(r, headShotSound);
  WB_FIELD(r, clickSound);
  WB_FIELD(r, healPlayerSound);
  WB_FIELD(r, pickupHealthSound);
  WB_FIELD(r, SettingsClick);
  WB_FIELD(r, levelCompleteClip);
  WB_FIELD(r, LevelFailedClip);
  WB_OP(r, PlayClickSound);
  WB_OP(r, PlaySettingsClickSound);
  WB_OP(r, PlayHeadShotSound);
  WB_OP(r, PlayHealPlayerSound);
  WB_OP(r, PlayPickupHealthSound);
  WB_OP(r, PlayLevelCompleteSound);
  WB_OP(r, playLevelFailedSound);
}

// Callers pass a member pointer such as &AudioScript::PlayClickSound, so one lookup of the
// instance serves all the operations.
void AudioScript::Play(Log& log, void (AudioScript::*operation)()) {
  instance.call(log, "AudioScript", [operation](AudioScript& a) { (a.*operation)(); });
}

void AudioScript::play(const SoundClip& clip) {
  if (clip.empty()) return;  // a clip left unset in the scene plays nothing
  if (SoundSource* source = object().get<SoundSource>()) source->playOneShot(clip);
}

}  // namespace wb
