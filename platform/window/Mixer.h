#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace wb {

// The software mixer behind the window's audio device: one-shot voices and looping voices
// (music) summed into a mono float stream at the output rate, clipped to -1..1. Clips at
// other rates are resampled linearly. Loops that are no longer wanted fade out over a few
// milliseconds instead of clicking off. Safe to feed from the game thread while the audio
// thread mixes.
class Mixer {
 public:
  struct Loop {
    const void* key;  // who wants it (a sound source); the same key keeps its voice playing
    SoundClip clip;
    float volume;
  };

  static constexpr int kMaxVoices = 32;
  static constexpr float kFadeSeconds = 0.02f;

  explicit Mixer(int outputRate) : rate_(outputRate) {}

  void play(const SoundClip& clip, float volume);
  // The loops that should sound now; others fade out, new ones start from their beginning.
  void setLoops(const std::vector<Loop>& loops);
  void mix(float* out, int frames);
  int voiceCount() const;

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    double position = 0;
    double step = 1;
    float volume = 1;
    float gain = 1;
    bool looping = false;
    bool fading = false;
    const void* key = nullptr;
  };

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  int rate_;
};

}  // namespace wb
