#include "scenes/SceneCatalog.h"

#include "platform/runtime/Engine.h"

namespace wb {

void registerFrontendScenes(Engine& engine) {
  (void)engine;
}

}  // namespace wb
