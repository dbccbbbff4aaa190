#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/window/Mixer.h"

namespace wb {

// The window's audio device: SDL's output stream fed by our own Mixer. One-shots mix (two
// clicks in one frame are both heard); each frame the looping sound sources on active
// objects are handed to the mixer, so music stops when its object is deactivated. When no
// audio output can be opened it says so in one line and still counts plays, like the null
// device.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void update(Scene& scene) override;
  // The looping sources that should sound now: enabled, with a clip, on active objects, at
  // their volume times the music volume (none at all at 0).
  static std::vector<Mixer::Loop> wantedLoops(const Scene& scene, float musicVolume = 1);

 protected:
  void mixOneShot(const SoundClip& clip, float volume) override;

 private:
  // "" once the output plays, else why it cannot.
  std::string open();
  static void callback(void* self, unsigned char* stream, int bytes);
  std::unique_ptr<Mixer> mixer_;
  unsigned device_ = 0;
  int channels_ = 2;
  std::vector<float> mono_;
};

}  // namespace wb
