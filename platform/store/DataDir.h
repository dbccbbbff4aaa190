#pragma once

#include <string>

namespace wb {

// The directory that holds the player's saved progress on desktop Linux, following the XDG
// base directory rules: $XDG_DATA_HOME/wavebreak when that is an absolute path, otherwise
// $HOME/.local/share/wavebreak (the home directory from the user database when HOME is unset).
// The directory may not exist yet; the store creates it.
std::string defaultDataDir();

}  // namespace wb
