/*
 * Keeps a list of playing voices that play and setLoops edit and mix consumes, all under one mutex
 * because they may run on different threads. Each voice shares ownership of its samples and
 * carries a fractional read position, so clips of different rates sum into one buffer. Finished
 * and faded voices leave the list at the end of a mix.
 */
#include "platform/window/Mixer.h"

#include <algorithm>

namespace wb {

void Mixer::play(const SoundClip& clip, float volume) {
  if (clip.empty() || volume <= 0) return;
  std::lock_guard lock(mutex_);
  // New voices join at the back, so the first one-shot found is the oldest; if loops fill the
  // list, the new sound is dropped.
  if (static_cast<int>(voices_.size()) >= kMaxVoices) {
    // Drop the oldest one-shot rather than the music.
    auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.looping; });
    if (oldest == voices_.end()) return;
    voices_.erase(oldest);
  }
  Voice v;
  v.samples = clip.samples;
  // A 22050 Hz clip on a 44100 Hz output advances 0.5 samples per frame, which keeps its pitch.
  v.step = static_cast<double>(clip.sampleRate) / rate_;
  v.volume = volume;
  voices_.push_back(std::move(v));
}

void Mixer::setLoops(const std::vector<Loop>& loops) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.looping) continue;
    // Key and sample buffer must both match, so a key that switches clips fades its old voice
    // while a new one starts.
    auto wanted = std::find_if(loops.begin(), loops.end(), [&](const Loop& l) {
      return l.key == v.key && l.clip.samples == v.samples;
    });
    if (wanted == loops.end())
      v.fading = true;
    else
      v.volume = wanted->volume, v.fading = false;
  }
  for (const Loop& l : loops) {
    if (l.clip.empty()) continue;
    bool playing = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
      return v.looping && v.key == l.key && v.samples == l.clip.samples;
    });
    if (playing) continue;
    Voice v;
    v.samples = l.clip.samples;
    v.step = static_cast<double>(l.clip.sampleRate) / rate_;
    v.volume = l.volume;
    v.looping = true;
    v.key = l.key;
    voices_.push_back(std::move(v));
  }
}

void Mixer::mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  // At 48000 Hz a full fade takes 960 frames, each lowering the gain by 1/960.
  const float fadeStep = 1.0f / std::max(1.0f, kFadeSeconds * static_cast<float>(rate_));
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    const double length = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= length) {
        if (!v.looping) break;
        v.position -= length;
      }
      auto index = static_cast<std::size_t>(v.position);
      float frac = static_cast<float>(v.position - static_cast<double>(index));
      // The last sample of a loop blends into its first, which hides the seam; a one-shot holds
      // its last value.
      std::size_t next = index + 1 < s.size() ? index + 1 : (v.looping ? 0 : index);
      float sample = s[index] + (s[next] - s[index]) * frac;
      if (v.fading) v.gain = std::max(0.0f, v.gain - fadeStep);
      out[i] += sample * v.volume * v.gain;
      v.position += v.step;
      if (v.fading && v.gain <= 0) break;
    }
  }
  std::erase_if(voices_, [](const Voice& v) {
    return (v.fading && v.gain <= 0) ||
           (!v.looping && v.position >= static_cast<double>(v.samples->size()));
  });
  // Clipping waits for the full sum, since later voices can pull a peak back into range.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

}  // namespace wb
