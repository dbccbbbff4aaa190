#pragma once

namespace wb {

class Scene;

// The front end's scene builders: the splash the game starts in, the menu scene "MainMenu"
// with all its screens, and the tutorial "Tutorial".
void buildSplashScene(Scene& scene);
void buildMenuScene(Scene& scene);
void buildTutorialScene(Scene& scene);
// "Control Layout": where the player arranges the on-screen touch controls.
void buildControlLayoutScene(Scene& scene);

}  // namespace wb
