/*
 * Checks that each AudioScript operation plays its own clip, and what happens when the clip, the
 * sound parent or the live instance is missing. Clips are told apart by name, and the engine's
 * play counts serve as the record of what sounded. The fixture starts a scene with the component
 * in it, and a second scene without one lets the shared instance slot empty.
 */
#include "foundation/AudioScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/SoundSource.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

// 100 constant samples at 44100 Hz, about 2 ms of sound, are enough for a clip that is not empty.
SoundClip clip(const std::string& name) {
  return {name, std::make_shared<std::vector<float>>(100, 0.1f), 44100};
}

struct AudioFixture : ::testing::Test {
  AudioFixture() : engine(config()) {
    engine.scenes().add("S", [this](Scene& s) {
      effects = &s.create("soundEffects");
      // The player sits under the effects object, so deactivating that parent mutes it without
      // touching the player itself.
      SceneObject& o = s.create("AudioScript", effects);
      o.add<SoundSource>();
      audio = &o.add<AudioScript>();
      audio->headShotSound = clip("headShotSound");
      audio->clickSound = clip("clickSound");
      audio->healPlayerSound = clip("healPlayerSound");
      audio->pickupHealthSound = clip("pickupHealthSound");
      audio->SettingsClick = clip("SettingsClick");
      audio->levelCompleteClip = clip("levelCompleteClip");
      audio->LevelFailedClip = clip("LevelFailedClip");
    });
    engine.scenes().add("Empty", [](Scene& s) { s.create("nothing"); });
    engine.startScene("S");
  }
  // Static, because it runs to initialise the engine before the fixture's later members exist.
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  Engine engine;
  SceneObject* effects = nullptr;
  AudioScript* audio = nullptr;
};

TEST_F(AudioFixture, EachOperationPlaysItsOwnClipOnce) {
  const std::vector<std::pair<void (AudioScript::*)(), const char*>> table = {
      {&AudioScript::PlayHeadShotSound, "headShotSound"},
      {&AudioScript::PlayClickSound, "clickSound"},
      {&AudioScript::PlayHealPlayerSound, "healPlayerSound"},
      {&AudioScript::PlayPickupHealthSound, "pickupHealthSound"},
      {&AudioScript::PlaySettingsClickSound, "SettingsClick"},
      {&AudioScript::PlayLevelCompleteSound, "levelCompleteClip"},
      {&AudioScript::playLevelFailedSound, "LevelFailedClip"},
  };
  for (const auto& [op, name] : table) {
    // Cleared for each operation, so one entry in the counts proves that no other clip played as
    // well.
    engine.audio().clearCounts();
    AudioScript::Play(engine.log(), op);
    EXPECT_EQ(engine.audio().playCount(name), 1) << name;
    EXPECT_EQ(engine.audio().playCounts().size(), 1u) << name;
  }
}

TEST_F(AudioFixture, TwoCallsInOneFrameBothSoundAtScaleZero) {
  engine.setTimeScale(0);
  audio->PlayClickSound();
  audio->PlayClickSound();
  EXPECT_EQ(engine.audio().playCount("clickSound"), 2);
}

TEST_F(AudioFixture, EmptyClipAndMutedEffectsPlayNothing) {
  audio->clickSound = {};
  audio->PlayClickSound();
  // The head shot clip is still set, so the silence after this comes from the inactive parent and
  // not from an empty clip.
  effects->setActive(false);
  audio->PlayHeadShotSound();
  EXPECT_TRUE(engine.audio().playCounts().empty());
}

TEST_F(AudioFixture, SlotHoldsNewestPlayerAndEmptiesWithItsScene) {
  EXPECT_EQ(AudioScript::instance.get(), audio);
  engine.startScene("Empty");
  EXPECT_TRUE(AudioScript::instance.empty());
  // With no live instance the static Play leaves a log line instead of calling the operation.
  AudioScript::Play(engine.log(), &AudioScript::PlayClickSound);
  EXPECT_TRUE(engine.log().containsSinceMark("AudioScript: no live instance"));
}

}  // namespace
}  // namespace wb
