#pragma once

#include <array>
#include <string>

#include "platform/runtime/Math.h"

namespace wb {

class Scene;
class SceneObject;
class Slider;

// The menu scene "MainMenu" is put together from one builder per screen; this is what they
// share. Each screen is a UI panel on the canvas plus a separate object carrying its behaviour;
// the screens switch by activating one pair and deactivating another. createScreens makes
// every pair first (empty, only the main menu's active), so that each screen's builder can
// wire its buttons to any other screen.
namespace menu {

struct MenuScene {
  SceneObject* canvas = nullptr;
  SceneObject* overlays = nullptr;  // loading panels, above every screen
  SceneObject* mCam = nullptr;      // the menu's camera
  SceneObject* wCam = nullptr;      // the shop's showroom camera (inactive)
  SceneObject* showroom = nullptr;  // where the shop's weapon models stand
  SceneObject* backgroundMusic = nullptr;
  SceneObject* soundEffects = nullptr;

  SceneObject* mainMenuPanel = nullptr;
  SceneObject* mainMenuScript = nullptr;
  SceneObject* weaponSelectionPanel = nullptr;
  SceneObject* weaponSelectionScript = nullptr;
  SceneObject* modeSelectionPanel = nullptr;
  SceneObject* modeSelectionScript = nullptr;
  SceneObject* controlsPanel = nullptr;
  SceneObject* controlsScript = nullptr;
  std::array<SceneObject*, 3> levelPanels{};
  std::array<SceneObject*, 3> levelScripts{};
  std::array<int, 3> levelCounts{};  // rows of each mode's level table, set by buildModeSelection
};

MenuScene createScreens(Scene& scene);
// The 3D yard behind the menu, the menu camera, and the showroom with its orbiting camera.
void buildMenuWorld(Scene& scene, MenuScene& menu);
void buildWeaponShop(Scene& scene, MenuScene& menu);
void buildModeSelection(Scene& scene, MenuScene& menu);
// After buildModeSelection, which reads the level tables.
void buildLevelPages(MenuScene& menu);
// The key bindings, reached from the main menu's settings dialog.
void buildControlsScreen(MenuScene& menu);

// A screen's header: a title with a subtitle under it, in a band across the top of `panel`.
inline constexpr float kHeaderHeight = 200;
void header(SceneObject& panel, const std::string& title, const std::string& subtitle);
// A loading panel for one screen, over every screen.
SceneObject& screenLoading(MenuScene& menu, const std::string& name, Slider*& bar);

}  // namespace menu
}  // namespace wb
