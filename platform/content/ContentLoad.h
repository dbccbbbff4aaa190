#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/content/ContentPaths.h"
#include "platform/runtime/Log.h"

namespace wb {

// Reads `fileName` from content/ as a `File` (KeyValueFile or TableFile) and turns it into a
// `T` with `read(file, errors)`, logging every message. A file that cannot be read logs why,
// then "; " and `fallback`, and gives `defaults`; a malformed line is logged and the rest of
// the file is still read.
template <class File, class T, class Read>
T loadContent(const std::string& fileName, Log& log, const std::string& fallback, T defaults,
              Read read) {
  std::string error;
  std::optional<File> file = File::load(contentPath(fileName), error);
  if (!file) {
    log.line(error + "; " + fallback);
    return defaults;
  }
  std::vector<std::string> errors;
  if (!error.empty()) errors.push_back(error);
  T value = read(*file, errors);
  for (const std::string& e : errors) log.line(e);
  return value;
}

}  // namespace wb
