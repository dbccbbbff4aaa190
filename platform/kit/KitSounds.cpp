/*
 * Computes each clip sample by sample: blank() gives silence of the right length, the method
 * writes noise and sine tones into it under a fading or arched envelope, and make() wraps the
 * result with its name and rate. Noise restarts from the same seed in each call, which keeps the
 * samples repeatable.
 */
#include "platform/kit/KitSounds.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {
namespace {

constexpr int kRate = 22050;

// A tiny generator of its own, so making sounds never moves the game's random sequence.
struct Noise {
  std::uint32_t state = 0x9e3779b9u;
  float next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1: 0 gives -1, 2^23 gives
    // 0.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
};

SoundClip make(const std::string& name, std::vector<float> samples) {
  SoundClip c;
  c.name = name;
  c.sampleRate = kRate;
  c.samples = std::make_shared<const std::vector<float>>(std::move(samples));
  return c;
}

std::vector<float> blank(float seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

}  // namespace

SoundClip KitSounds::gunshot(const std::string& name, float pitch, float seconds) {
  auto s = blank(seconds);
  Noise n;
  // Filter state carried from sample to sample. Its factor is capped at 1, reached near pitch
  // 2.86, as more would overshoot the noise.
  float low = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = std::exp(-t * 28 * pitch);
    // Low-passed noise for the body, a falling thump under it.
    low += (n.next() - low) * std::min(1.0f, 0.35f * pitch);
    // The frequency falls from 90 Hz times pitch to zero at 0.25 s; by then the envelopes have all
    // but silenced it.
    float thump = std::sin(2 * kPi * (90 * pitch) * t * (1 - t * 2)) * std::exp(-t * 18);
    s[i] = (low * 0.9f + thump * 0.6f) * env;
  }
  return make(name, std::move(s));
}

SoundClip KitSounds::click(const std::string& name, int clicks) {
  auto s = blank(0.12f * clicks + 0.05f);
  Noise n;
  for (int c = 0; c < clicks; ++c) {
    std::size_t start = static_cast<std::size_t>(0.12f * c * kRate);
    // 600 samples are about 27 ms, well inside the 0.12 s spacing, so clicks do not overlap.
    for (std::size_t i = 0; i < 600 && start + i < s.size(); ++i)
      s[start + i] += n.next() * std::exp(-static_cast<float>(i) / 80) * 0.6f;
  }
  return make(name, std::move(s));
}

SoundClip KitSounds::ding(const std::string& name) {
  auto s = blank(0.35f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    s[i] = (std::sin(2 * kPi * 1320 * t) + 0.5f * std::sin(2 * kPi * 1980 * t)) * std::exp(-t * 9) *
           0.45f;
  }
  return make(name, std::move(s));
}

SoundClip KitSounds::grunt(const std::string& name, float seconds) {
  auto s = blank(seconds);
  Noise n;
  float low = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Half a sine, zero at both ends, so the clip starts and stops without a pop.
    float env = std::sin(kPi * t / seconds);
    low += (n.next() - low) * 0.08f;
    // With t inside the phase twice, the tone slides from 150 Hz down to 30 Hz, not to 90.
    s[i] = (std::sin(2 * kPi * (150 - 60 * t / seconds) * t) * 0.5f + low) * env * 0.6f;
  }
  return make(name, std::move(s));
}

SoundClip KitSounds::explosion(const std::string& name) {
  auto s = blank(1.4f);
  Noise n;
  float low = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Such heavy smoothing leaves a low, quiet rumble, hence the 2.2 gain below.
    low += (n.next() - low) * 0.05f;
    s[i] = (low * 2.2f + std::sin(2 * kPi * 45 * t) * 0.5f) * std::exp(-t * 3.2f);
  }
  return make(name, std::move(s));
}

}  // namespace wb
