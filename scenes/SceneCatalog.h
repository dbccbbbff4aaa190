#pragma once

namespace wb {

class Engine;

// Registers every scene builder and every resource template of the game with the engine, and
// puts the engine's sound effects under the player's switch.
void registerGameScenes(Engine& engine);

// Each group of scenes registers itself; one function per builder file.
void registerDemoScenes(Engine& engine);
void registerKitRangeScenes(Engine& engine);
void registerGameplayScenes(Engine& engine);
void registerFrontendScenes(Engine& engine);
void registerVehicleScenes(Engine& engine);
void registerRenderShowcaseScenes(Engine& engine);

// The scene the application starts in.
inline constexpr const char* kFirstScene = "Splash";

}  // namespace wb
