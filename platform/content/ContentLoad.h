#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentPaths.h"
#include "platform/runtime/Log.h"

namespace wb {

// Reads `fileName` from content/ as a `File` (KeyValueFile or TableFile) and turns it into a
// `T` with `read(file, errors)`. A file that cannot be read, or that gives any message (a
// malformed line, a value out of its range, a missing column), is refused whole: every message
// is logged, then "<path> refused; " and `fallback`, and the game goes on with `defaults`. Half
// a file is never taken, so a typo cannot shift one level's numbers onto another.
template <class File, class T, class Read>
T loadContent(const std::string& fileName, Log& log, const std::string& fallback, T defaults,
              Read read) {
  const std::string path = contentPath(fileName);
  std::string error;
  std::optional<File> file = File::load(path, error);
  if (!file) {
    log.line(error + "; " + fallback);
    return defaults;
  }
  std::vector<std::string> errors;
  if (!error.empty()) errors.push_back(error);
  T value = read(*file, errors);
  if (errors.empty()) return value;
  for (const std::string& e : errors) log.line(e);
  log.line(path + " refused; " + fallback);
  return defaults;
}

}  // namespace wb
