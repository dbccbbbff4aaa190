#include "foundation/AudioScript.h"

#include "platform/audio/SoundSource.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

void AudioScript::reflect(Reflection& r) {
  r.field("headShotSound", headShotSound.name);
  r.field("clickSound", clickSound.name);
  r.field("healPlayerSound", healPlayerSound.name);
  r.field("pickupHealthSound", pickupHealthSound.name);
  r.field("SettingsClick", SettingsClick.name);
  r.field("levelCompleteClip", levelCompleteClip.name);
  r.field("LevelFailedClip", LevelFailedClip.name);
  r.op("PlayClickSound", [this] { PlayClickSound(); });
  r.op("PlaySettingsClickSound", [this] { PlaySettingsClickSound(); });
  r.op("PlayHeadShotSound", [this] { PlayHeadShotSound(); });
  r.op("PlayHealPlayerSound", [this] { PlayHealPlayerSound(); });
  r.op("PlayPickupHealthSound", [this] { PlayPickupHealthSound(); });
  r.op("PlayLevelCompleteSound", [this] { PlayLevelCompleteSound(); });
  r.op("playLevelFailedSound", [this] { playLevelFailedSound(); });
}

void AudioScript::Play(Log& log, void (AudioScript::*operation)()) {
  instance.call(log, "AudioScript", [operation](AudioScript& a) { (a.*operation)(); });
}

void AudioScript::play(const SoundClip& clip) {
  if (clip.empty()) return;  // a clip left unset in the scene plays nothing
  if (SoundSource* source = object().get<SoundSource>()) source->playOneShot(clip);
}

}  // namespace wb
