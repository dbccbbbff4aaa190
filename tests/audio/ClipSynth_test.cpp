/*
 * Checks the synthesized sound clips by their samples, with no sound device involved. One table,
 * allClips, pairs the call that makes a clip with the recipe behind it and the length it may have;
 * two tests walk that table, one for loudness and length, one for sharing and exact samples. The
 * others pick single clips to check naming, differences between guns and the seam of loops.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace wb {
namespace {

// One row of the table. The recipe must describe the very sound that make returns, default pitch
// included, because the samples made from both are compared bit for bit.
struct Named {
  const char* what;
  std::function<SoundClip()> make;
  ClipSynth::Recipe recipe;
  double minSeconds, maxSeconds;
};

// Built on the first call and kept, so the tests share one table. Sounds that aren't guns still
// name G::Pistol when their recipe sets a pitch, only to reach the third field. A new clip added
// here is covered by both table tests.
const std::vector<Named>& allClips() {
  using G = ClipSynth::Gun;
  using S = ClipSynth::Sound;
  static const std::vector<Named> kClips = {
      {"click", [] { return ClipSynth::click(); }, {S::Click}, 0.02, 0.2},
      {"settingsClick", [] { return ClipSynth::settingsClick(); }, {S::SettingsClick}, 0.05, 0.3},
      {"headshotSting", [] { return ClipSynth::headshotSting(); }, {S::HeadshotSting}, 0.2, 1.5},
      {"heal", [] { return ClipSynth::heal(); }, {S::Heal}, 0.2, 1.5},
      {"pickup", [] { return ClipSynth::pickup(); }, {S::Pickup}, 0.1, 1},
      {"levelComplete", [] { return ClipSynth::levelComplete(); }, {S::LevelComplete}, 1, 3},
      {"levelFailed", [] { return ClipSynth::levelFailed(); }, {S::LevelFailed}, 1, 3},
      {"pistol", [] { return ClipSynth::gunshot(G::Pistol); }, {S::Gunshot, G::Pistol}, 0.1, 1},
      {"rifle", [] { return ClipSynth::gunshot(G::Rifle); }, {S::Gunshot, G::Rifle}, 0.1, 1},
      {"shotgun",
       [] { return ClipSynth::gunshot(G::Shotgun); },
       {S::Gunshot, G::Shotgun},
       0.1,
       1.2},
      {"heavy", [] { return ClipSynth::gunshot(G::Heavy); }, {S::Gunshot, G::Heavy}, 0.1, 1.5},
      {"heavy, pitched down",
       [] { return ClipSynth::gunshot(G::Heavy, "low", 0.6f); },
       {S::Gunshot, G::Heavy, 0.6f},
       0.1,
       1.5},
      {"pistol, pitched up",
       [] { return ClipSynth::gunshot(G::Pistol, "high", 1.35f); },
       {S::Gunshot, G::Pistol, 1.35f},
       0.1,
       1},
      {"reload", [] { return ClipSynth::reload(); }, {S::Reload}, 0.2, 0.8},
      {"dryFire", [] { return ClipSynth::dryFire(); }, {S::DryFire}, 0.03, 0.3},
      {"footstep", [] { return ClipSynth::footstep(); }, {S::Footstep}, 0.05, 0.4},
      {"engineHum", [] { return ClipSynth::engineHum(); }, {S::EngineHum}, 0.5, 4},
      {"explosion", [] { return ClipSynth::explosion(); }, {S::Explosion}, 0.5, 3},
      {"hurt", [] { return ClipSynth::hurt(); }, {S::Hurt}, 0.1, 1},
      {"death", [] { return ClipSynth::death(); }, {S::Death}, 0.5, 3},
      {"enemy hurt",
       [] { return ClipSynth::hurt("enemyHurt", 0.8f); },
       {S::Hurt, G::Pistol, 0.8f},
       0.1,
       1},
      {"enemy death",
       [] { return ClipSynth::death("enemyDeath", 0.8f); },
       {S::Death, G::Pistol, 0.8f},
       0.5,
       3},
      {"music", [] { return ClipSynth::music(); }, {S::Music, G::Pistol, 130.81f}, 3, 20},
      {"music in G2",
       [] { return ClipSynth::music("music", 98); },
       {S::Music, G::Pistol, 98},
       3,
       20},
  };
  return kClips;
}

// Root mean square, a measure of loudness that ignores sign: samples of 0.5 and -0.5 give 0.5,
// where a plain mean would give 0. The input must not be empty, or the division is 0 by 0.
double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(ClipSynth, EveryClipIsAudibleFiniteWithinFullScaleAndOfASensibleLength) {
  for (const Named& n : allClips()) {
    SoundClip c = n.make();
    // Stops the test here, as the sample loop below needs samples to read.
    ASSERT_FALSE(c.empty()) << n.what;
    EXPECT_EQ(c.sampleRate, ClipSynth::kSampleRate);
    EXPECT_GE(c.lengthSeconds(), n.minSeconds) << n.what;
    EXPECT_LE(c.lengthSeconds(), n.maxSeconds) << n.what;
    float peak = 0;
    for (float v : *c.samples) {
      ASSERT_TRUE(std::isfinite(v)) << n.what;
      peak = std::max(peak, std::abs(v));
    }
    // Peaks may reach 0.9, which leaves headroom below full scale at 1; the tiny extra allows for
    // float rounding.
    EXPECT_LE(peak, 0.9f + 1e-6f) << n.what;
    EXPECT_GT(peak, 0.2f) << n.what << " is too quiet";
  }
}

TEST(ClipSynth, ClipsAreTheSameOnEveryRunAndTakeTheirName) {
  SoundClip a = ClipSynth::gunshot(ClipSynth::Gun::Shotgun, "shotSound");
  SoundClip b = ClipSynth::gunshot(ClipSynth::Gun::Shotgun, "shotSound");
  EXPECT_EQ(*a.samples, *b.samples);
  EXPECT_EQ(a.name, "shotSound");
  EXPECT_EQ(ClipSynth::click().name, "click");
}

// Scenes share one process-wide copy of each clip's samples: every clip is made once, and what
// a later load gets is bit for bit what its recipe makes anew, pitch variants of one sound
// included.
TEST(ClipSynth, EachRecipeIsMadeOnceAndMatchesTheSamplesMadeAnew) {
  for (const Named& n : allClips()) {
    SoundClip first = n.make();
    SoundClip again = n.make();
    // Compares addresses, not contents. first is still held at this point, so its buffer can't
    // have been freed and its address reused by a second copy.
    EXPECT_EQ(first.samples.get(), again.samples.get()) << n.what;
    // synthesize returns plain samples straight from the recipe, which gives the shared copy
    // something independent to match.
    EXPECT_EQ(*again.samples, ClipSynth::synthesize(n.recipe)) << n.what;
  }
  SoundClip named = ClipSynth::click("clickSound");
  EXPECT_EQ(named.name, "clickSound");
  // The name belongs to the clip and not to its samples: a renamed click still shares the buffer
  // of the default one.
  EXPECT_EQ(named.samples.get(), ClipSynth::click().samples.get());
}

TEST(ClipSynth, GunVariantsSoundDifferent) {
  using G = ClipSynth::Gun;
  std::vector<SoundClip> guns = {ClipSynth::gunshot(G::Pistol), ClipSynth::gunshot(G::Rifle),
                                 ClipSynth::gunshot(G::Shotgun), ClipSynth::gunshot(G::Heavy)};
  // Starting j at i + 1 compares each pair once, 6 pairs for the 4 guns, and never a gun with
  // itself.
  for (std::size_t i = 0; i < guns.size(); ++i)
    for (std::size_t j = i + 1; j < guns.size(); ++j)
      EXPECT_NE(*guns[i].samples, *guns[j].samples) << i << " vs " << j;
  EXPECT_GT(guns[3].lengthSeconds(), guns[0].lengthSeconds()) << "the heavy gun rings longer";
}

// A loop's end runs into its start: the jump across the seam is no bigger than the largest
// step inside the clip, and the clip has energy all the way through.
TEST(ClipSynth, LoopingClipsJoinSeamlesslyAndNeverGoSilent) {
  for (const SoundClip& c :
       {ClipSynth::engineHum(), ClipSynth::music(), ClipSynth::music("low music", 82)}) {
    const std::vector<float>& s = *c.samples;
    // The biggest jump between neighbouring samples sets the limit for the seam, so the bound
    // follows the clip's own waveform instead of a fixed number.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << c.name;
    // Whole-number division leaves up to 3 samples at the end unchecked: 10 samples give quarters
    // of 2 and skip the last two.
    const std::size_t quarter = s.size() / 4;
    for (int q = 0; q < 4; ++q) {
      std::vector<float> part(s.begin() + static_cast<long>(q * quarter),
                              s.begin() + static_cast<long>((q + 1) * quarter));
      // Measured by quarter, because a silent stretch could hide in the average of the whole clip.
      EXPECT_GT(rms(part), 0.03) << c.name << " quarter " << q;
    }
  }
}

}  // namespace
}  // namespace wb
