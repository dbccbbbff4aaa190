#pragma once

#include <string>

#include "platform/audio/SoundClip.h"

namespace wb::synth {

// Small procedural sounds for scenes that ship no recorded audio. Frequencies in hertz,
// lengths in seconds; each clip is named after the field that holds it, as plays are counted.
enum class Wave { Sine, Square, Noise };

// A tone gliding from `startHz` to `endHz` with a short attack and an exponential decay.
SoundClip tone(const std::string& name, float startHz, float endHz, float seconds,
               Wave wave = Wave::Sine, float gain = 0.5f);
// Notes played one after another (a jingle); `notesHz` 0 is a rest.
SoundClip jingle(const std::string& name, std::initializer_list<float> notesHz, float noteSeconds,
                 float gain = 0.4f);
// A soft looping pad of three detuned sines, for background music.
SoundClip pad(const std::string& name, float rootHz, float seconds, float gain = 0.12f);

}  // namespace wb::synth
