#include "scenes/SceneCatalog.h"

#include "platform/runtime/Engine.h"

namespace wb {

void registerKitRangeScenes(Engine& engine) {
  (void)engine;
}

}  // namespace wb
