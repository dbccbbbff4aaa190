#include "scenes/SceneSounds.h"

#include "foundation/AudioScript.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Scene.h"
#include "scenes/SoundSynth.h"

namespace wb {

SceneSounds addSceneSounds(Scene& scene, float musicRootHz) {
  SceneSounds s;
  s.backgroundMusic = &scene.create("BackgroundMusic");
  SoundSource& loop = s.backgroundMusic->add<SoundSource>();
  loop.clip = synth::pad("backgroundMusic", musicRootHz, 8);
  loop.loop = true;

  s.soundEffects = &scene.create("SoundEffects");
  SceneObject& player = scene.create("AudioScript", s.soundEffects);
  player.add<SoundSource>();
  s.audio = &player.add<AudioScript>();
  s.audio->clickSound = synth::tone("clickSound", 1800, 1200, 0.05f);
  s.audio->SettingsClick = synth::tone("SettingsClick", 900, 900, 0.04f);
  s.audio->healPlayerSound = synth::jingle("healPlayerSound", {523, 659, 784}, 0.09f);
  s.audio->pickupHealthSound = synth::jingle("pickupHealthSound", {659, 988}, 0.08f);
  s.audio->headShotSound =
      synth::tone("headShotSound", 1400, 500, 0.35f, synth::Wave::Square, 0.4f);
  s.audio->levelCompleteClip = synth::jingle("levelCompleteClip", {523, 659, 784, 0, 1047}, 0.14f);
  s.audio->LevelFailedClip = synth::jingle("LevelFailedClip", {392, 330, 262, 196}, 0.2f);
  return s;
}

}  // namespace wb
