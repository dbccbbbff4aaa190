#pragma once

#include <cstdio>
#include <string>

namespace wb {

// Holds what the process writes to stderr (the descriptor, so C libraries are caught too)
// while it lives, to drop or replay it: the sound library prints a screenful of its own
// complaints there when a machine has no sound card. If stderr cannot be redirected, output
// goes where it always did.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives stderr back and returns what was written to it meanwhile ("" on later calls).
  std::string finish();

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace wb
