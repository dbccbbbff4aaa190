/*
 * Fills the engine's scene registry from the separate groups, then wraps every registered builder.
 * The wrapping has to stay last, because a scene added after it would be built without
 * GameSettings.
 */
#include "scenes/SceneCatalog.h"

#include "foundation/GameSettings.h"
#include "foundation/PlayerAssistSettings.h"
#include "foundation/SoundEffectsSetting.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"

namespace wb {

void registerGameScenes(Engine& engine) {
  followSoundEffectsSetting(engine);
  followVibrationSetting(engine);
  registerDemoScenes(engine);
  registerKitRangeScenes(engine);
  registerGameplayScenes(engine);
  registerFrontendScenes(engine);
  registerVehicleScenes(engine);
  registerRenderShowcaseScenes(engine);
  // Every scene puts the player's settings into effect once it is built.
  for (const std::string& name : engine.scenes().names()) {
    // Copied out before the same name is registered again, so the wrapper calls the original
    // builder and not itself.
    SceneRegistry::Builder build = *engine.scenes().find(name);
    engine.scenes().add(name, [build](Scene& scene) {
      build(scene);
      scene.create("GameSettings").add<GameSettings>();
    });
  }
}

}  // namespace wb
