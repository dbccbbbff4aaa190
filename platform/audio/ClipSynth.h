#pragma once

#include <compare>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"

namespace wb {

// Every sound the game plays, synthesized in code (the game ships no sound files): mono,
// 44.1 kHz, peaks at or below 0.9. Each clip takes the name it is counted under, normally the
// field that holds it. Noise comes from a fixed seed of its own, so every run makes the same
// samples and making a sound never moves the game's random sequence. The engine hum and the
// music are seamless loops. `pitch` 1 is the base sound; lower is deeper and heavier.
// Samples depend on the recipe alone, so each recipe is made once a process and its samples
// shared by every clip of it: a scene load asks for the same few dozen again.
class ClipSynth {
 public:
  enum class Gun { Pistol, Rifle, Shotgun, Heavy };
  enum class Sound {
    Click,
    SettingsClick,
    HeadshotSting,
    Heal,
    Pickup,
    LevelComplete,
    LevelFailed,
    Gunshot,
    Reload,
    DryFire,
    Footstep,
    EngineHum,
    Explosion,
    Hurt,
    Death,
    Music,
  };
  // What a clip's samples are made from. `pitch` is the music's tonic in Hz.
  struct Recipe {
    Sound sound;
    Gun gun = Gun::Pistol;
    float pitch = 1;
    auto operator<=>(const Recipe&) const = default;
  };
  static constexpr int kSampleRate = 44100;

  // The recipe's samples made anew, and the ones shared across the process.
  static std::vector<float> synthesize(const Recipe& recipe);
  static std::shared_ptr<const std::vector<float>> samples(const Recipe& recipe);

  static SoundClip click(const std::string& name = "click");
  static SoundClip settingsClick(const std::string& name = "settingsClick");
  static SoundClip headshotSting(const std::string& name = "headshotSting");
  static SoundClip heal(const std::string& name = "heal");
  static SoundClip pickup(const std::string& name = "pickup");
  static SoundClip levelComplete(const std::string& name = "levelComplete");
  static SoundClip levelFailed(const std::string& name = "levelFailed");
  static SoundClip gunshot(Gun gun, const std::string& name = "gunshot", float pitch = 1);
  // A magazine change (three clacks) and the trigger of an empty gun (one).
  static SoundClip reload(const std::string& name = "reload");
  static SoundClip dryFire(const std::string& name = "dryFire");
  static SoundClip footstep(const std::string& name = "footstep");
  static SoundClip engineHum(const std::string& name = "engineHum");
  static SoundClip explosion(const std::string& name = "explosion");
  // A body taking a hit and going down: the player's, or an enemy's at a lower pitch.
  static SoundClip hurt(const std::string& name = "hurt", float pitch = 1);
  static SoundClip death(const std::string& name = "death", float pitch = 1);
  // The background loop, in the key whose tonic is `tonicHz` (C3 by default); each scene
  // takes its own key.
  static SoundClip music(const std::string& name = "music", float tonicHz = 130.81f);
};

}  // namespace wb
