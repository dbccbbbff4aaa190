#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace wb {

// An engine on a memory store at a fixed 60 frames a second, for runtime tests, and a list
// that recording behaviours write their calls to.
struct EngineFixture : ::testing::Test {
  static EngineConfig config(int asyncLoadFrames = 6) {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    c.asyncLoadFrames = asyncLoadFrames;
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // A canvas over the whole screen, for the widgets of a UI test.
  static SceneObject& screenCanvas(Scene& s) {
    SceneObject& canvas = s.create("Canvas");
    canvas.add<RectTransform>().fill();
    canvas.add<Canvas>();
    return canvas;
  }
  // Registers a scene built by `build` and starts it.
  template <class F>
  void start(F build) {
    engine.scenes().add("Test", build);
    engine.startScene("Test");
  }

  std::vector<std::string> calls;  // before the engine: its teardown still records here
  Engine engine{config()};
};

}  // namespace wb
