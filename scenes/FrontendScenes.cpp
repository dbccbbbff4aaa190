#include "scenes/FrontendScenes.h"

#include "foundation/StoreKeys.h"
#include "frontend/SplashController.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiKit.h"

namespace wb {

using ui::Place;
namespace palette = ui::palette;

void buildSplashScene(Scene& scene) {
  SceneObject& canvas = ui::canvas(scene, "Canvas");
  ui::panel(canvas, "Backdrop", Place::fill(), Color::rgb(14, 16, 28), 0, false);
  // A low sun over the sea: the game's mark, drawn in the UI's own shapes.
  ui::panel(canvas, "Sun", Place::center(0, -150, 360, 360), Color::rgb(255, 140, 40, 0.9f), 180,
            false);
  ui::panel(canvas, "Horizon", Place::row(0.5f, 40, 8), Color::rgb(255, 205, 60, 0.8f), 0, false);
  // The sea hangs from the horizon, edge to edge and past the bottom at every aspect.
  ui::panel(canvas, "Sea", Place::row(0.5f, 44 + 700, 1400), Color::rgb(20, 40, 70), 0, false);
  // The sun's broken reflection on the water.
  for (int i = 0; i < 3; ++i)
    ui::panel(canvas, "Wave" + std::to_string(i + 1),
              Place::center(0, 65.0f + 30 * static_cast<float>(i),
                            320.0f - 90 * static_cast<float>(i), 10),
              Color::rgb(255, 170, 80, 0.55f - 0.15f * static_cast<float>(i)), 5, false);
  ui::label(canvas, "Title", "WAVEBREAK", Place::center(0, 250, 1600, 200), 180, palette::kText,
            TextAlign::Center, true);
  ui::label(canvas, "Tagline", "HOLD THE LINE", Place::center(0, 380, 1200, 70), 48,
            palette::kAccent, TextAlign::Center, true);
  scene.create("SplashController").add<SplashController>();
}

void registerFrontendScenes(Engine& engine) {
  engine.scenes().add(kFirstScene, buildSplashScene);
  engine.scenes().add(sceneNames::kMainMenu, buildMenuScene);
  engine.scenes().add(sceneNames::kTutorial, buildTutorialScene);
  engine.scenes().add(sceneNames::kControlLayout, buildControlLayoutScene);
}

}  // namespace wb
