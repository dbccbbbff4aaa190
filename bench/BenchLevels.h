#pragma once

#include <memory>

#include "platform/runtime/Engine.h"

namespace wb {

// The game's engine on a memory store with Bullet physics and every scene registered.
std::unique_ptr<Engine> gameEngine();

// Level 1 of the first mode with `count` enemies walking its routes and a player who cannot
// die, so the level keeps running however long the benchmark takes.
std::unique_ptr<Engine> levelWithEnemies(int count);

}  // namespace wb
