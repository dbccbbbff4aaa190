#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/runtime/Engine.h"

namespace wb {

void SoundSource::playOneShot(const SoundClip& c, float volumeScale) {
  if (!isActiveAndEnabled()) return;  // a muted effects object plays nothing
  engine().audio().playOneShot(c, volume * volumeScale);
}

}  // namespace wb
