#pragma once

#include <string>

namespace wb {

// An asynchronous scene load as its starter sees it. Progress runs from 0 to 0.9 while the
// scene "loads"; with allowSceneActivation set it then completes: progress 1, done, and the
// new scene replaces the current one at the start of the next frame.
struct AsyncLoad {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

}  // namespace wb
