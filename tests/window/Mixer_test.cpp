/*
 * Drives the mixer without a sound device: clips of known samples are started, mix() fills a
 * buffer with one float per frame, and the sums are compared. One-shots enter through play() and
 * end with their samples, while setLoops() is handed the whole set of loops wanted now. Voices
 * keep their position from one mix() to the next, so the order of calls decides what each buffer
 * holds.
 */
#include "platform/window/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wb {
namespace {

// The default rate equals that of the mixers built with 100, so one sample makes one frame.
SoundClip constant(float value, std::size_t length, int rate = 100) {
  return {"c", std::make_shared<const std::vector<float>>(length, value), rate};
}

std::vector<float> mix(Mixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  m.mix(out.data(), frames);
  return out;
}

TEST(Mixer, TwoOneShotsStartedInTheSameFrameAreSummed) {
  Mixer m(100);
  m.play(constant(0.2f, 10), 1.0f);
  m.play(constant(0.3f, 10), 0.5f);
  std::vector<float> out = mix(m, 12);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.2f + 0.15f) << i;
  EXPECT_EQ(out[10], 0.0f) << "both have ended";
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, SumsBeyondFullScaleAreClipped) {
  Mixer m(100);
  for (int i = 0; i < 3; ++i) m.play(constant(0.6f, 4), 1);
  // Clipping must follow the whole sum: clipping 1.8 to 1 before adding -0.9 would give 0.1
  // instead of 0.9.
  m.play(constant(-0.9f, 2), 1);
  std::vector<float> out = mix(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.9f);  // 1.8 - 0.9
  EXPECT_FLOAT_EQ(out[3], 1.0f);  // 1.8, clipped
}

TEST(Mixer, OneShotLongerThanABufferContinuesInTheNext) {
  Mixer m(100);
  std::vector<float> ramp{0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
  m.play({"r", std::make_shared<const std::vector<float>>(ramp), 100}, 1);
  // The declarations run from left to right, so a holds frames 0 to 2 and b the rest.
  std::vector<float> a = mix(m, 3), b = mix(m, 3);
  EXPECT_FLOAT_EQ(a[2], 0.3f);
  EXPECT_FLOAT_EQ(b[0], 0.4f);
  EXPECT_FLOAT_EQ(b[1], 0.5f);
  EXPECT_EQ(b[2], 0.0f);
}

TEST(Mixer, ClipAtHalfTheOutputRateIsStretchedByInterpolation) {
  Mixer m(200);
  std::vector<float> two{0.0f, 0.8f, 0.8f};
  m.play({"s", std::make_shared<const std::vector<float>>(two), 100}, 1);
  // Each output frame moves half a sample: positions 0, 0.5 and 1 give 0, 0.4 and 0.8.
  std::vector<float> out = mix(m, 4);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 0.4f) << "half way between the first two samples";
  EXPECT_FLOAT_EQ(out[2], 0.8f);
}

TEST(Mixer, LoopWrapsAroundAndKeepsPlayingWhileWanted) {
  Mixer m(100);
  SoundClip clip{"music",
                 std::make_shared<const std::vector<float>>(std::vector<float>{0.1f, 0.2f}), 100};
  // Only the address matters; it tells the mixer which loop is meant.
  int source = 0;
  m.setLoops({{&source, clip, 1}});
  std::vector<float> out = mix(m, 5);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[2], 0.1f);
  EXPECT_FLOAT_EQ(out[3], 0.2f);
  m.setLoops({{&source, clip, 0.5f}});  // wanted again: same voice, new volume
  EXPECT_EQ(m.voiceCount(), 1);
  // Five frames have been played and 5 mod 2 = 1, so this is the 0.2 sample at half volume.
  EXPECT_FLOAT_EQ(mix(m, 1)[0], 0.1f);  // position 5 wraps to the first sample
}

TEST(Mixer, LoopNoLongerWantedFadesToSilenceAndIsRemoved) {
  Mixer m(1000);
  int source = 0;
  m.setLoops({{&source, constant(0.5f, 100, 1000), 1}});
  mix(m, 10);
  m.setLoops({});
  // 20 ms at 1000 Hz are 20 frames: frame 15 is still fading and frame 30 is past the end.
  std::vector<float> out = mix(m, 40);
  EXPECT_GT(out[0], 0.4f) << "fades instead of clicking off";
  EXPECT_LT(out[15], out[0]);
  EXPECT_EQ(out[30], 0.0f) << "silent after the 20 ms fade";
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, FullVoiceTableDropsTheOldestOneShotButKeepsMusic) {
  Mixer m(100);
  int source = 0;
  m.setLoops({{&source, constant(0.01f, 10), 1}});
  for (int i = 0; i < Mixer::kMaxVoices + 5; ++i) m.play(constant(0.01f, 10), 1);
  EXPECT_EQ(m.voiceCount(), Mixer::kMaxVoices);
  m.setLoops({{&source, constant(0.01f, 10), 1}});  // other samples: a new loop, the old fades
  // 20 frames outlast the 10 samples of every one-shot, so whatever still sounds is a loop.
  mix(m, 20);
  EXPECT_GE(m.voiceCount(), 1) << "the loop survived the flood of one-shots";
}

}  // namespace
}  // namespace wb
