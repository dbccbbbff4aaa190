#pragma once

#include <string>

#include "platform/runtime/KeyBindings.h"

namespace wb {

class Engine;

// The player's key bindings in the store: one integer key per action, "Settings.Key." and the
// action's name, holding the key's number; 0 (never written) is the action's default key.
namespace keys {
inline constexpr const char* kKeyBindingPrefix = "Settings.Key.";
}  // namespace keys

std::string keyBindingKey(Action action);

// Reads every action's key into the engine's input, through the checked store path. A stored
// key that cannot be bound (the window's keys, Escape) keeps the default, with a log line.
void loadKeyBindings(Engine& engine);
// Writes every action's key as the input holds it, the defaults as 0; unchanged values are
// left alone, so a store that refuses writes hears only of real changes.
void saveKeyBindings(Engine& engine);

}  // namespace wb
