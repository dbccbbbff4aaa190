#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/runtime/Component.h"

namespace wb {

// A sound source on a scene object. One-shots mix on the engine's audio device; a looping
// clip (music) plays while the object is active and the source enabled, and is silent
// otherwise.
class SoundSource : public Component {
 public:
  SoundClip clip;
  float volume = 1;
  bool loop = false;

  void playOneShot(const SoundClip& c, float volumeScale = 1);
  void playOneShot() { playOneShot(clip, 1); }
};

}  // namespace wb
