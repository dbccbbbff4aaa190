#pragma once

#include <string>

namespace wb {

// Where the designer's data files live: $WAVEBREAK_CONTENT if set, else the content folder
// the build was made from.
std::string contentPath(const std::string& fileName);

}  // namespace wb
