#include "scenes/SceneCatalog.h"

#include "platform/runtime/Engine.h"

namespace wb {

void registerDemoScenes(Engine& engine) {
  (void)engine;
}

}  // namespace wb
