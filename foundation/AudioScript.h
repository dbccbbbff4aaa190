#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/InstanceSlot.h"

namespace wb {

// The scene's shared player of short sound effects. It plays each clip once, at full volume,
// as a one-shot on the sound source of its own object, so overlapping calls mix. It keeps no
// state beyond its clips and never reads the settings: muting is done by the scene putting it
// under the sound-effects object. Callers reach it only through `instance`.
class AudioScript : public Behaviour {
 public:
  SoundClip headShotSound;
  SoundClip clickSound;
  SoundClip healPlayerSound;
  SoundClip pickupHealthSound;
  SoundClip SettingsClick;
  SoundClip levelCompleteClip;
  SoundClip LevelFailedClip;
  static inline InstanceSlot<AudioScript> instance;

  AudioScript() { instance.set(this); }

  const char* className() const override { return "AudioScript"; }
  void reflect(Reflection& r) override;

  void PlayClickSound() { play(clickSound); }
  void PlaySettingsClickSound() { play(SettingsClick); }
  void PlayHeadShotSound() { play(headShotSound); }
  void PlayHealPlayerSound() { play(healPlayerSound); }
  void PlayPickupHealthSound() { play(pickupHealthSound); }
  void PlayLevelCompleteSound() { play(levelCompleteClip); }
  void playLevelFailedSound() { play(LevelFailedClip); }

  // Plays through the live instance; a logged no-op when the scene holds none.
  static void Play(Log& log, void (AudioScript::*operation)());

 private:
  void play(const SoundClip& clip);
};

}  // namespace wb
