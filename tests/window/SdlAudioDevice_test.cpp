/*
 * Tests which looping sounds a scene calls for and how the device counts one-shot plays. The
 * fixture builds a scene with one looping music source and one effects source that does not loop,
 * and keeps pointers to both. The loop tests pass that scene to a static function, so only the
 * last test creates a device.
 */
#include "platform/window/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

struct LoopsTest : ::testing::Test {
  LoopsTest() : engine(config()) {
    engine.scenes().add("S", [this](Scene& s) {
      musicObject = &s.create("Music");
      music = &musicObject->add<SoundSource>();
      music->clip = ClipSynth::music("menuMusic");
      music->loop = true;
      music->volume = 0.6f;
      SceneObject& fx = s.create("Effects");
      effects = &fx.add<SoundSource>();
      effects->clip = ClipSynth::click("clickSound");
    });
    engine.startScene("S");
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  Engine engine;
  // These defaults are set before the constructor body runs, so they cannot overwrite the pointers
  // the scene builder stores there.
  SceneObject* musicObject = nullptr;
  SoundSource* music = nullptr;
  SoundSource* effects = nullptr;
};

TEST_F(LoopsTest, MusicPlaysOnlyWhileItsObjectIsActiveAndItsSourceEnabled) {
  auto loops = SdlAudioDevice::wantedLoops(engine.scene());
  ASSERT_EQ(loops.size(), 1u) << "the one-shot source is not a loop";
  EXPECT_EQ(loops[0].key, music);
  EXPECT_FLOAT_EQ(loops[0].volume, 0.6f);
  musicObject->setActive(false);
  EXPECT_TRUE(SdlAudioDevice::wantedLoops(engine.scene()).empty());
  musicObject->setActive(true);
  music->setEnabled(false);
  EXPECT_TRUE(SdlAudioDevice::wantedLoops(engine.scene()).empty());
}

TEST_F(LoopsTest, TheMusicVolumeScalesEveryLoopAndSilencesThemAtZero) {
  auto loops = SdlAudioDevice::wantedLoops(engine.scene(), 0.5f);
  ASSERT_EQ(loops.size(), 1u);
  // The source's own 0.6 times the music volume 0.5 gives 0.3.
  EXPECT_FLOAT_EQ(loops[0].volume, 0.3f);
  EXPECT_TRUE(SdlAudioDevice::wantedLoops(engine.scene(), 0).empty());
}

TEST_F(LoopsTest, DeviceCountsPlaysWithOrWithoutAnOutput) {
  // Set before the device is created; the final 0 keeps a driver the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SdlAudioDevice device;
  device.playOneShot(effects->clip, 1);
  device.playOneShot(effects->clip, 1);
  device.update(engine.scene());
  EXPECT_EQ(device.playCount("clickSound"), 2);
}

}  // namespace
}  // namespace wb
