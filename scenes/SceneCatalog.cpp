#include "scenes/SceneCatalog.h"

#include "foundation/SoundEffectsSetting.h"
#include "platform/runtime/Engine.h"

namespace wb {

void registerGameScenes(Engine& engine) {
  followSoundEffectsSetting(engine);
  registerDemoScenes(engine);
  registerKitRangeScenes(engine);
  registerGameplayScenes(engine);
  registerFrontendScenes(engine);
  registerVehicleScenes(engine);
  registerRenderShowcaseScenes(engine);
}

}  // namespace wb
