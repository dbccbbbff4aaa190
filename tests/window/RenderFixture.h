#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/window/OffscreenRenderer.h"
#include "tests/support/SkipUnlessCi.h"

namespace wb {

// Rendered pixels, RGBA with the top row first, and colour checks with a tolerance.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  Color at(float x, float y) const {
    int ix = std::clamp(static_cast<int>(x), 0, width - 1);
    int iy = std::clamp(static_cast<int>(y), 0, height - 1);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(iy) * width + ix) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
  }
  static bool near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }
  // Pixels inside the rectangle that are within `tolerance` of the colour.
  int count(const Rect& r, Color c, float tolerance = 0.08f) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
        if (near(at(static_cast<float>(x), static_cast<float>(y)), c, tolerance)) ++n;
    return n;
  }
};

inline std::string printColor(Color c) {
  return "(" + std::to_string(static_cast<int>(c.r * 255)) + ", " +
         std::to_string(static_cast<int>(c.g * 255)) + ", " +
         std::to_string(static_cast<int>(c.b * 255)) + ")";
}

// An engine on a memory store and one offscreen GL renderer shared by every test in the
// binary (a context per test would dominate the run time). Tests skip, saying why, when no
// GL context can be made at all; with no display SDL's offscreen driver is used.
struct RenderFixture : ::testing::Test {
  static OffscreenRenderer* renderer(std::string& error) {
    static std::string openError;
    static std::unique_ptr<OffscreenRenderer> shared = [] {
      auto r = std::make_unique<OffscreenRenderer>();
      if (!r->open(openError)) r.reset();
      return r;
    }();
    error = openError;
    return shared.get();
  }
  void SetUp() override {
    std::string error;
    gl = renderer(error);
    if (!gl) WB_SKIP_UNLESS_CI() << "no offscreen OpenGL 3.3 context: " << error;
  }
  static EngineConfig config() {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }
  template <class F>
  void start(F build) {
    engine.scenes().add("Test", build);
    engine.startScene("Test");
  }
  Pixels render(int width, int height) {
    engine.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    return {width, height, gl->render(engine.scene(), width, height)};
  }

  OffscreenRenderer* gl = nullptr;
  Engine engine{config()};
};

}  // namespace wb
