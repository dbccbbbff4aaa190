#include "scenes/SceneCatalog.h"

#include "platform/runtime/Engine.h"

namespace wb {

void registerVehicleScenes(Engine& engine) {
  (void)engine;
}

}  // namespace wb
