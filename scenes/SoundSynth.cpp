/*
 * Computes sound clips as float samples at 22050 per second. Tones and jingles are mixed by
 * addTone, which adds into a buffer and grows it as needed, while the pad sums its sines directly;
 * make then moves the finished buffer into shared read-only storage.
 */
#include "scenes/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb::synth {
namespace {

constexpr int kRate = 22050;

float sample(Wave wave, float phase, std::uint32_t& noise) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Square:
      return std::sin(phase) >= 0 ? 0.6f : -0.6f;
    case Wave::Noise:
      // Unsigned wraparound is part of the generator. The top 24 bits over 2^23 run from 0 to just
      // under 2, so the result lies from -1 to just under 1. The fixed seed in addTone makes a
      // noise tone repeat exactly.
      noise = noise * 1664525u + 1013904223u;
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

void addTone(std::vector<float>& out, std::size_t at, float startHz, float endHz, float seconds,
             Wave wave, float gain) {
  const std::size_t n = static_cast<std::size_t>(seconds * kRate);
  if (out.size() < at + n) out.resize(at + n, 0);
  float phase = 0;
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float hz = startHz + (endHz - startHz) * (t / seconds);
    // Summing the phase step by step keeps the wave continuous while the pitch glides.
    phase += 2 * kPi * hz / kRate;
    const float attack = std::min(1.0f, t / 0.005f);
    // Falls to exp(-4), about 0.018, by the end, so the cut there is faint.
    const float decay = std::exp(-4.0f * t / seconds);
    out[at + i] += gain * attack * decay * sample(wave, phase, noise);
  }
}

SoundClip make(const std::string& name, std::vector<float> samples) {
  return {name, std::make_shared<const std::vector<float>>(std::move(samples)), kRate};
}

}  // namespace

SoundClip tone(const std::string& name, float startHz, float endHz, float seconds, Wave wave,
               float gain) {
  std::vector<float> out;
  addTone(out, 0, startHz, endHz, seconds, wave, gain);
  return make(name, std::move(out));
}

SoundClip jingle(const std::string& name, std::initializer_list<float> notesHz, float noteSeconds,
                 float gain) {
  std::vector<float> out;
  std::size_t at = 0;
  for (float hz : notesHz) {
    // A note outlasts its slot by 60 percent, so its tail mixes into the next one.
    if (hz > 0) addTone(out, at, hz, hz, noteSeconds * 1.6f, Wave::Sine, gain);
    at += static_cast<std::size_t>(noteSeconds * kRate);
  }
  return make(name, std::move(out));
}

SoundClip pad(const std::string& name, float rootHz, float seconds, float gain) {
  const std::size_t n = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(n);
  const float ratios[] = {1.0f, 1.5f, 2.003f};
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0;
    for (float r : ratios) v += std::sin(2 * kPi * rootHz * r * t);
    // A slow swell that is the same at both ends, so the loop has no seam.
    const float swell = 0.75f + 0.25f * std::sin(2 * kPi * t / seconds);
    out[i] = gain * swell * v / 3;
  }
  return make(name, std::move(out));
}

}  // namespace wb::synth
