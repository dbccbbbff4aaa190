#pragma once

#include <string>

namespace wb {

class Engine;
class Scene;
class SceneObject;
class LevelManagerScript;
class EnemySpawnScript;
class FinalGameOver;
struct FpsPlayerRig;

// The whole interface of a gameplay scene, wired into the level session, the enemy counter and
// the results screen: the HUD, the help, pause and error dialogs, banners and overlays, the
// level-end ribbons, the results screen with its rows, stars and rate prompt, and the loading
// panels. Canvases, bottom to top: "EffectsCanvas", "HudCanvas" (the kit's read-outs),
// "PlayerControlCanvas", "PopUpTextCanvas", "Canvas", "ResultsCanvas".
// Returns the results screen, on the inactive object "ResultsCanvas/GameOverScript".
FinalGameOver& buildGameplayInterface(Scene& scene, FpsPlayerRig& rig, LevelManagerScript& manager,
                                      EnemySpawnScript& counter, const std::string& arenaTitle);

// Registers the score popup template under "Prefabs/PopupTextParent".
void registerPopupTemplate(Engine& engine);

}  // namespace wb
