#pragma once

#include <string>
#include <vector>

namespace wb {

// Whether any of `messages` contains `fragment`: tests pin what a message names, not its
// whole wording.
inline bool mentions(const std::vector<std::string>& messages, const std::string& fragment) {
  for (const auto& m : messages)
    if (m.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace wb
