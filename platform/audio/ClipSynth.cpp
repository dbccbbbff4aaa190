/*
 * Builds sound clips from arithmetic alone. A named clip function fills in a Recipe and passes it
 * through clipOf to samples, which returns the buffer already made for that recipe or has
 * synthesize pick a maker. A maker typically starts from a silent buffer, adds notes and noise
 * bursts on top of each other, and hands the sum to finish, which brings the peak under the
 * ceiling. The only state shared between calls is the buffer map in samples, guarded by its mutex.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {
namespace {

constexpr float kRate = static_cast<float>(ClipSynth::kSampleRate);
// The highest absolute sample value finish lets through, a little under the full scale of 1.
constexpr float kPeak = 0.9f;

using Samples = std::vector<float>;

// The length is cut to whole samples: the 8 s of music give 352800.
Samples silence(float seconds) {
  return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// A small deterministic noise source, so clips are the same on every run.
struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  float next() {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23 gives 0 up
    // to but not including 2, so the result lies from -1 up to but not including 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 and 57 gives 220. Fractions
// are valid; music relies on them for its key shift.
float midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// Attack then exponential decay, in seconds, read one sample after another: the decay is a
// factor per sample rather than an exponential each (clips are made while a scene loads).
class Pluck {
 public:
  Pluck(float attack, float decay)
      : attack_(attack), decay_(decay), fall_(std::exp(-1 / (decay * kRate))) {}
  // Call it once per sample in rising time, with a new Pluck for each note: after the attack the
  // level depends on the previous call, so a skipped or repeated sample would shift the decay. An
  // attack of 0 never divides, because t is then not below it.
  float at(float t) {
    if (t < attack_) return t / attack_;
    // The first decay sample rarely falls exactly at the end of the attack, so it takes the true
    // exponential; later ones multiply by the per-sample factor.
    level_ = decaying_ ? level_ * fall_ : std::exp(-(t - attack_) / decay_);
    decaying_ = true;
    return level_;
  }

 private:
  float attack_, decay_, fall_;
  float level_ = 1;
  bool decaying_ = false;
};

enum class Wave { Sine, Square, Triangle };

// The phase counts cycles, not radians, and may grow past 1.
float oscillator(Wave w, float phase) {
  float s = std::sin(2 * kPi * phase);
  switch (w) {
    case Wave::Sine:
      return s;
    case Wave::Square:
      return s >= 0 ? 0.6f : -0.6f;
    case Wave::Triangle:
      // The distance to the nearest whole cycle, stretched to -1..1: phase 0 gives -1, 0.25 gives
      // 0 and 0.5 gives 1. A triangle therefore starts at its trough, and the attack ramp in note
      // keeps that from being a jump.
      return 2.0f * std::abs(2.0f * (phase - std::floor(phase + 0.5f))) - 1.0f;
  }
  return s;
}

// Adds a note of frequency sweeping from f0 to f1 starting at `start` seconds.
void note(Samples& s, float start, float length, float f0, float f1, float gain, Wave w,
          float attack = 0.005f, float decay = 0.15f) {
  // Samples are added to what the buffer holds, so notes may overlap; the loop test cuts off
  // whatever would run past its end.
  auto first = static_cast<std::size_t>(start * kRate);
  auto count = static_cast<std::size_t>(length * kRate);
  float phase = 0;
  Pluck pluck(attack, decay);
  for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = f0 + (f1 - f0) * (t / length);
    // The phase is summed step by step because the frequency moves. Taking f * t instead would
    // sweep twice as far: a note from 1800 to 900 Hz would have fallen to 0 Hz by its end.
    phase += f / kRate;
    // A short release at the end keeps the note from clicking off.
    float release = std::min(1.0f, (length - t) / 0.01f);
    s[first + i] += oscillator(w, phase) * pluck.at(t) * gain * release;
  }
}

// Noise through a one-pole low-pass (`tone` 0..1, higher is brighter) with a decay envelope.
void burst(Samples& s, float start, float length, float gain, float tone, float decay,
           Noise& noise) {
  auto first = static_cast<std::size_t>(start * kRate);
  auto count = static_cast<std::size_t>(length * kRate);
  // The filter starts anew with each burst, while the noise source belongs to the caller and runs
  // on, so successive bursts in a clip differ.
  float low = 0;
  Pluck pluck(0.001f, decay);
  for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // Moves `low` the fraction `tone` of the way to the new noise value: 1 passes the noise
    // unchanged, and a small value such as 0.08 leaves mostly a rumble.
    low += (noise.next() - low) * tone;
    float release = std::min(1.0f, (length - t) / 0.01f);
    s[first + i] += low * pluck.at(t) * gain * release;
  }
}

Samples finish(Samples s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  // Clips are only ever turned down: a peak of 1.8 halves every sample, while a quieter clip keeps
  // its level. Silence skips the division too.
  if (peak > kPeak)
    for (float& v : s) v *= kPeak / peak;
  return s;
}

// Notes one after another: (midi note, seconds) pairs.
Samples melody(const std::vector<std::pair<float, float>>& notes, Wave w, float gain, float tail) {
  // Each note rings for `tail` beyond its own duration, so the buffer needs that much after the
  // last one. The heal melody takes 0.52 s of notes plus 0.15, or 0.67 s.
  float total = tail;
  for (const auto& n : notes) total += n.second;
  Samples s = silence(total);
  float t = 0;
  for (const auto& [m, d] : notes) {
    note(s, t, d + tail, midi(m), midi(m), gain, w, 0.006f, d * 0.9f + 0.05f);
    // A quiet sine one octave up, fading sooner than the main voice, brightens the start of the
    // note.
    note(s, t, d + tail, midi(m + 12), midi(m + 12), gain * 0.25f, Wave::Sine, 0.006f, d * 0.5f);
    // Advances by the duration without the tail, so a note's tail sounds under the next one.
    t += d;
  }
  return s;
}

// Metal on metal: a bright, very short noise tick over a high ring, `clicks` of them.
Samples clacks(int clicks, float gap) {
  // Three clacks 0.12 s apart start at 0, 0.12 and 0.24 in a buffer of 0.42 s.
  Samples s = silence(gap * static_cast<float>(clicks) + 0.06f);
  Noise n;
  for (int c = 0; c < clicks; ++c) {
    const float at = gap * static_cast<float>(c);
    burst(s, at, 0.03f, 0.7f, 0.9f, 0.006f, n);
    note(s, at, 0.05f, 2600, 2200, 0.3f, Wave::Triangle, 0.001f, 0.01f);
  }
  return s;
}

// One maker a sound; the recipe picks it.
namespace make {

Samples click() {
  Samples s = silence(0.06f);
  Noise n;
  note(s, 0, 0.05f, 1800, 900, 0.6f, Wave::Sine, 0.001f, 0.012f);
  burst(s, 0, 0.02f, 0.25f, 0.6f, 0.004f, n);
  return finish(std::move(s));
}

Samples settingsClick() {
  Samples s = silence(0.12f);
  note(s, 0, 0.05f, midi(84), midi(84), 0.5f, Wave::Triangle, 0.002f, 0.02f);
  // Seven semitones higher, and started 5 ms before the first note ends, so the two run together.
  note(s, 0.045f, 0.07f, midi(91), midi(91), 0.45f, Wave::Triangle, 0.002f, 0.03f);
  return finish(std::move(s));
}

Samples headshotSting() {
  Samples s = silence(0.6f);
  Noise n;
  burst(s, 0, 0.08f, 0.5f, 0.8f, 0.02f, n);
  // Two sines seven semitones apart ring on after the noise; the higher one is softer and fades
  // sooner.
  note(s, 0.02f, 0.55f, midi(88), midi(88), 0.45f, Wave::Sine, 0.002f, 0.18f);
  note(s, 0.02f, 0.55f, midi(95), midi(95), 0.3f, Wave::Sine, 0.002f, 0.12f);
  note(s, 0.02f, 0.2f, 300, 80, 0.6f, Wave::Sine, 0.001f, 0.05f);
  return finish(std::move(s));
}

Samples heal() {
  // The notes climb a C major chord to the C an octave above the first.
  return finish(
      melody({{72, 0.09f}, {76, 0.09f}, {79, 0.09f}, {84, 0.25f}}, Wave::Triangle, 0.45f, 0.15f));
}

Samples pickup() {
  Samples s = silence(0.25f);
  note(s, 0, 0.08f, midi(83), midi(83), 0.5f, Wave::Square, 0.002f, 0.05f);
  note(s, 0.07f, 0.18f, midi(88), midi(88), 0.5f, Wave::Square, 0.002f, 0.08f);
  return finish(std::move(s));
}

Samples levelComplete() {
  return finish(melody(
      {{67, 0.12f}, {72, 0.12f}, {76, 0.12f}, {79, 0.24f}, {76, 0.12f}, {79, 0.12f}, {84, 0.6f}},
      Wave::Triangle, 0.45f, 0.3f));
}

Samples levelFailed() {
  // Falls by semitones and holds the last note longest.
  return finish(
      melody({{67, 0.22f}, {66, 0.22f}, {65, 0.22f}, {64, 0.7f}}, Wave::Square, 0.35f, 0.3f));
}

Samples gunshot(ClipSynth::Gun gun, float pitch) {
  struct Shape {
    float length, noiseGain, tone, decay, thump, thumpFrom, thumpTo;
    int pellets;
  };
  // The gun's enumerator value is the index, so the rows must stay in the order of Gun, and a new
  // gun needs a row here.
  static const Shape kShapes[] = {
      {0.35f, 0.8f, 0.45f, 0.05f, 0.6f, 180, 60, 1},  // pistol: short, bright crack
      {0.4f, 0.9f, 0.6f, 0.04f, 0.5f, 220, 70, 1},    // rifle: sharper, snappier
      {0.6f, 0.9f, 0.3f, 0.1f, 0.8f, 140, 45, 4},     // shotgun: wide, darker, pellets
      {0.8f, 1.0f, 0.22f, 0.16f, 1.0f, 110, 35, 2},   // heavy: long low boom
  };
  const Shape& k = kShapes[static_cast<int>(gun)];
  // A lower pitch darkens the crack, lowers the thump and lets both ring longer.
  const float tone = std::min(1.0f, k.tone * pitch);
  // The pitch must be above 0. At 0.5 a pistol gets tone 0.225, decay 0.1 s and a thump from 90 to
  // 30 Hz.
  const float decay = k.decay / pitch;
  Samples s = silence(k.length);
  Noise n;
  // Pellets start 4 ms apart. Independent noise adds up by power, so dividing by the square root
  // of their number keeps the loudness about level: four shotgun pellets get 0.45 each.
  for (int p = 0; p < k.pellets; ++p)
    burst(s, 0.004f * static_cast<float>(p), k.length * 0.9f,
          k.noiseGain / std::sqrt(float(k.pellets)), tone, decay, n);
  note(s, 0, k.length * 0.6f, k.thumpFrom * pitch, k.thumpTo * pitch, k.thump, Wave::Sine, 0.001f,
       decay * 1.5f);
  return finish(std::move(s));
}

Samples reload() {
  return finish(clacks(3, 0.12f));
}

Samples dryFire() {
  return finish(clacks(1, 0.12f));
}

Samples footstep() {
  Samples s = silence(0.16f);
  Noise n;
  burst(s, 0, 0.15f, 0.6f, 0.12f, 0.03f, n);
  note(s, 0, 0.08f, 120, 70, 0.4f, Wave::Sine, 0.002f, 0.025f);
  return finish(std::move(s));
}

Samples engineHum() {
  // Every partial and the wobble complete whole cycles in the one-second loop: no seam.
  Samples s = silence(1.0f);
  const float partials[][2] = {{55, 0.5f}, {110, 0.3f}, {165, 0.15f}, {220, 0.08f}};
  // Written directly, not with note, whose attack and release would leave a dip at the loop point.
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float wobble = 1.0f + 0.15f * std::sin(2 * kPi * 6 * t);
    float v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * p[0] * t);
    // The partial gains add up to 1.03, so with the wobble at 1.15 the value stays below 0.83 and
    // finish changes nothing.
    s[i] = v * wobble * 0.7f;
  }
  return finish(std::move(s));
}

Samples explosion() {
  Samples s = silence(1.6f);
  Noise n;
  // A long dark rumble, with a short brighter crack and a falling sine laid over it.
  burst(s, 0, 1.5f, 1.0f, 0.08f, 0.45f, n);
  burst(s, 0, 0.3f, 0.5f, 0.5f, 0.06f, n);
  note(s, 0, 1.0f, 90, 30, 1.0f, Wave::Sine, 0.002f, 0.3f);
  return finish(std::move(s));
}

Samples hurt(float pitch) {
  Samples s = silence(0.3f);
  Noise n;
  // The pitch moves only this tone; the noise and the length are the same for each pitch.
  note(s, 0, 0.28f, 320 * pitch, 180 * pitch, 0.6f, Wave::Triangle, 0.005f, 0.12f);
  burst(s, 0, 0.12f, 0.35f, 0.3f, 0.04f, n);
  return finish(std::move(s));
}

Samples death(float pitch) {
  Samples s = silence(1.4f);
  Noise n;
  // The two voices start an octave apart and slide down by different ratios, so the interval
  // narrows as they fall.
  note(s, 0, 1.3f, 260 * pitch, 60 * pitch, 0.6f, Wave::Triangle, 0.01f, 0.6f);
  note(s, 0, 1.3f, 130 * pitch, 40 * pitch, 0.4f, Wave::Sine, 0.01f, 0.7f);
  burst(s, 0, 0.3f, 0.3f, 0.2f, 0.1f, n);
  return finish(std::move(s));
}

Samples music(float tonicHz) {
  // Four bars at 120 beats a minute (8 s): I, V, vi, IV; bass, arpeggio, soft drums.
  constexpr float kBeat = 0.5f;
  // Semitones from note 48 to the wanted tonic, added to each bass and chord note: about 0 for
  // 130.81 Hz and 12 for twice that. The tonic must be above 0 for the logarithm.
  const float key = 12.0f * std::log2(tonicHz / midi(48));
  Samples s = silence(16 * kBeat);
  Noise n;
  const float roots[] = {48, 43, 45, 41};
  // The chords are inverted so that their notes move little from bar to bar; the roots above carry
  // the bass.
  const float chords[][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
  for (int bar = 0; bar < 4; ++bar) {
    float barStart = static_cast<float>(bar) * 4 * kBeat;
    for (int beat = 0; beat < 4; ++beat) {
      float t = barStart + static_cast<float>(beat) * kBeat;
      const float bass = midi(roots[bar] + key);
      // Notes and bursts end before the 8 s are up (the last bass note at 7.975 s), so nothing is
      // cut at the loop point.
      note(s, t, kBeat * 0.95f, bass, bass, 0.32f, Wave::Triangle, 0.01f, 0.35f);
      // The drum sounds on beats 0 and 2; on the others its gain is 0 and it adds nothing.
      note(s, t, 0.18f, 110, 45, beat % 2 == 0 ? 0.45f : 0.0f, Wave::Sine, 0.001f, 0.06f);
      burst(s, t + kBeat * 0.5f, 0.05f, 0.08f, 0.9f, 0.012f, n);
      if (beat % 2 == 1) burst(s, t, 0.15f, 0.16f, 0.4f, 0.05f, n);
    }
    for (int step = 0; step < 8; ++step) {
      // Steps run through the triad, and the last two go up an octave: the first bar plays 60, 64,
      // 67, 60, 64, 67, 72, 76 before the key shift.
      float m = chords[bar][step % 3] + (step >= 6 ? 12.0f : 0.0f) + key;
      note(s, barStart + static_cast<float>(step) * kBeat * 0.5f, kBeat * 0.48f, midi(m), midi(m),
           0.14f, Wave::Square, 0.004f, 0.12f);
    }
  }
  return finish(std::move(s));
}

}  // namespace make
}  // namespace

// The gun matters only to Gunshot, and the pitch only to Gunshot, Hurt, Death and Music.
std::vector<float> ClipSynth::synthesize(const Recipe& r) {
  switch (r.sound) {
    case Sound::Click:
      return make::click();
    case Sound::SettingsClick:
      return make::settingsClick();
    case Sound::HeadshotSting:
      return make::headshotSting();
    case Sound::Heal:
      return make::heal();
    case Sound::Pickup:
      return make::pickup();
    case Sound::LevelComplete:
      return make::levelComplete();
    case Sound::LevelFailed:
      return make::levelFailed();
    case Sound::Gunshot:
      return make::gunshot(r.gun, r.pitch);
    case Sound::Reload:
      return make::reload();
    case Sound::DryFire:
      return make::dryFire();
    case Sound::Footstep:
      return make::footstep();
    case Sound::EngineHum:
      return make::engineHum();
    case Sound::Explosion:
      return make::explosion();
    case Sound::Hurt:
      return make::hurt(r.pitch);
    case Sound::Death:
      return make::death(r.pitch);
    case Sound::Music:
      return make::music(r.pitch);
  }
  // Reached only by a value outside the enumerators, which gives an empty buffer.
  return {};
}

std::shared_ptr<const std::vector<float>> ClipSynth::samples(const Recipe& recipe) {
  // Made under the lock, so a recipe asked for from two threads at once is made once.
  static std::mutex lock;
  static std::map<Recipe, std::shared_ptr<const std::vector<float>>> made;
  // Held during synthesis as well, so a request for another recipe waits too.
  std::lock_guard<std::mutex> hold(lock);
  // A new recipe gets an empty slot first. If synthesis throws, the slot stays empty and the next
  // request tries again. Entries are never removed, so each distinct pitch keeps its buffer until
  // the process ends.
  std::shared_ptr<const std::vector<float>>& slot = made[recipe];
  if (!slot) slot = std::make_shared<const std::vector<float>>(synthesize(recipe));
  return slot;
}

namespace {

// The name is not part of the recipe, so clips with different names can share one buffer.
SoundClip clipOf(const std::string& name, const ClipSynth::Recipe& recipe) {
  return {name, ClipSynth::samples(recipe), ClipSynth::kSampleRate};
}

}  // namespace

SoundClip ClipSynth::click(const std::string& name) {
  return clipOf(name, {Sound::Click});
}
SoundClip ClipSynth::settingsClick(const std::string& name) {
  return clipOf(name, {Sound::SettingsClick});
}
SoundClip ClipSynth::headshotSting(const std::string& name) {
  return clipOf(name, {Sound::HeadshotSting});
}
SoundClip ClipSynth::heal(const std::string& name) {
  return clipOf(name, {Sound::Heal});
}
SoundClip ClipSynth::pickup(const std::string& name) {
  return clipOf(name, {Sound::Pickup});
}
SoundClip ClipSynth::levelComplete(const std::string& name) {
  return clipOf(name, {Sound::LevelComplete});
}
SoundClip ClipSynth::levelFailed(const std::string& name) {
  return clipOf(name, {Sound::LevelFailed});
}
SoundClip ClipSynth::gunshot(Gun gun, const std::string& name, float pitch) {
  return clipOf(name, {Sound::Gunshot, gun, pitch});
}
SoundClip ClipSynth::reload(const std::string& name) {
  return clipOf(name, {Sound::Reload});
}
SoundClip ClipSynth::dryFire(const std::string& name) {
  return clipOf(name, {Sound::DryFire});
}
SoundClip ClipSynth::footstep(const std::string& name) {
  return clipOf(name, {Sound::Footstep});
}
SoundClip ClipSynth::engineHum(const std::string& name) {
  return clipOf(name, {Sound::EngineHum});
}
SoundClip ClipSynth::explosion(const std::string& name) {
  return clipOf(name, {Sound::Explosion});
}
SoundClip ClipSynth::hurt(const std::string& name, float pitch) {
  // The gun only fills its place before the pitch; the maker ignores it, but it is part of the map
  // key, so a fixed value avoids duplicate buffers.
  return clipOf(name, {Sound::Hurt, Gun::Pistol, pitch});
}
SoundClip ClipSynth::death(const std::string& name, float pitch) {
  return clipOf(name, {Sound::Death, Gun::Pistol, pitch});
}
SoundClip ClipSynth::music(const std::string& name, float tonicHz) {
  // Here the recipe's pitch field carries hertz, not a factor around 1.
  return clipOf(name, {Sound::Music, Gun::Pistol, tonicHz});
}

}  // namespace wb
