#include "scenes/SceneCatalog.h"

#include "platform/runtime/Engine.h"

namespace wb {

void registerGameScenes(Engine& engine) {
  registerDemoScenes(engine);
  registerKitRangeScenes(engine);
  registerGameplayScenes(engine);
  registerFrontendScenes(engine);
  registerVehicleScenes(engine);
  registerRenderShowcaseScenes(engine);
}

}  // namespace wb
