/*
 * Joins a file name to the content folder; an environment variable set to nothing counts as unset.
 */
#include "platform/content/ContentPaths.h"

#include <cstdlib>

#ifndef WB_CONTENT_DIR
#define WB_CONTENT_DIR "content"
#endif

namespace wb {

std::string contentPath(const std::string& fileName) {
  const char* dir = std::getenv("WAVEBREAK_CONTENT");
  std::string base = dir && *dir ? dir : WB_CONTENT_DIR;
  return base + "/" + fileName;
}

}  // namespace wb
