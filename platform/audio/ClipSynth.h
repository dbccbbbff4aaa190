#pragma once

#include <string>

#include "platform/audio/SoundClip.h"

namespace wb {

// The game's sounds, synthesized in code (the game ships no sound files): mono, 44.1 kHz,
// peaks at or below 0.9. Each clip takes the name it is counted under, normally the field
// that holds it. Noise comes from a fixed seed, so every run makes the same samples. The
// engine hum and the music are seamless loops.
class ClipSynth {
 public:
  enum class Gun { Pistol, Rifle, Shotgun, Heavy };
  static constexpr int kSampleRate = 44100;

  static SoundClip click(const std::string& name = "click");
  static SoundClip settingsClick(const std::string& name = "settingsClick");
  static SoundClip headshotSting(const std::string& name = "headshotSting");
  static SoundClip heal(const std::string& name = "heal");
  static SoundClip pickup(const std::string& name = "pickup");
  static SoundClip levelComplete(const std::string& name = "levelComplete");
  static SoundClip levelFailed(const std::string& name = "levelFailed");
  static SoundClip gunshot(Gun gun, const std::string& name = "gunshot");
  static SoundClip footstep(const std::string& name = "footstep");
  static SoundClip engineHum(const std::string& name = "engineHum");
  static SoundClip explosion(const std::string& name = "explosion");
  static SoundClip playerHurt(const std::string& name = "playerHurt");
  static SoundClip playerDeath(const std::string& name = "playerDeath");
  static SoundClip music(const std::string& name = "music");
};

}  // namespace wb
