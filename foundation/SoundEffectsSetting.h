#pragma once

namespace wb {

class Engine;

// The player's sound-effects switch ("SoundEffects", 0 = on) over every one-shot the engine
// plays, in every scene: clicks of screens that play on their own sources, the kit's shots and
// hits, and the sound player alike. It reads the stored value at each play, so a flip of the
// main menu's switch holds from the next sound on. Music is not an effect and keeps playing.
void followSoundEffectsSetting(Engine& engine);

}  // namespace wb
