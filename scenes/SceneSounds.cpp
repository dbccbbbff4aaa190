/*
 * Builds a scene's two sound roots, looping music and an effects object whose child holds the
 * AudioScript, and returns pointers to what the scene created. The clips are synthesized at this
 * point from names, not loaded from files.
 */
#include "scenes/SceneSounds.h"

#include "foundation/AudioScript.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Scene.h"

namespace wb {

SceneSounds addSceneSounds(Scene& scene, float musicRootHz) {
  SceneSounds s;
  s.backgroundMusic = &scene.create("BackgroundMusic");
  SoundSource& loop = s.backgroundMusic->add<SoundSource>();
  loop.clip = ClipSynth::music("backgroundMusic", musicRootHz);
  loop.loop = true;

  s.soundEffects = &scene.create("SoundEffects");
  SceneObject& player = scene.create("AudioScript", s.soundEffects);
  player.add<SoundSource>();
  s.audio = &player.add<AudioScript>();
  // Each effect clip's name repeats the field that holds it, so renaming a field means changing
  // its string too.
  s.audio->clickSound = ClipSynth::click("clickSound");
  s.audio->SettingsClick = ClipSynth::settingsClick("SettingsClick");
  s.audio->healPlayerSound = ClipSynth::heal("healPlayerSound");
  s.audio->pickupHealthSound = ClipSynth::pickup("pickupHealthSound");
  s.audio->headShotSound = ClipSynth::headshotSting("headShotSound");
  s.audio->levelCompleteClip = ClipSynth::levelComplete("levelCompleteClip");
  s.audio->LevelFailedClip = ClipSynth::levelFailed("LevelFailedClip");
  return s;
}

}  // namespace wb
