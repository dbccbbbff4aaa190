#pragma once

#include <string>

#include "platform/audio/SoundClip.h"

namespace wb {

// The kit's sounds, made from noise and tones at start-up so the game ships no sample files.
// Each clip is named as asked (the field that holds it). Deterministic: the same call gives
// the same samples. `pitch` 1 is the base sound; lower is heavier.
class KitSounds {
 public:
  static SoundClip gunshot(const std::string& name, float pitch, float seconds);
  static SoundClip click(const std::string& name, int clicks);
  static SoundClip ding(const std::string& name);
  static SoundClip grunt(const std::string& name, float seconds);
  static SoundClip explosion(const std::string& name);
};

}  // namespace wb
