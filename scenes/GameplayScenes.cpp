#include "scenes/SceneCatalog.h"

#include "platform/runtime/Engine.h"

namespace wb {

void registerGameplayScenes(Engine& engine) {
  (void)engine;
}

}  // namespace wb
