/*
 * Gives the audio service a test that mutes effects while the stored number is not 0; the engine
 * it captures must outlive it.
 */
#include "foundation/SoundEffectsSetting.h"

#include "foundation/StoreKeys.h"
#include "foundation/StoredInt.h"
#include "platform/runtime/Engine.h"
#include "platform/store/SettingsStore.h"

namespace wb {

void followSoundEffectsSetting(Engine& engine) {
  engine.audio().muteEffectsWhile(
      [&engine] { return storedInt(engine.store(), engine.log(), keys::kSoundEffects) != 0; });
}

}  // namespace wb
