#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/AppServices.h"
#include "platform/runtime/Math.h"

namespace wb {

// How the window picks the share of its resolution the 3D scene is drawn at (the HUD and text
// always stay at full resolution). A scale from the command line wins, then the player's own
// choice (any of theirs, the whole too), and under AUTO the device's default: the whole
// resolution on a GPU and on a software rasterizer (which shades every pixel on the processor)
// whose cores shade the whole frame in time; on one that cannot, the largest share a side
// whose pixels they shade in time together with the stretch to the screen, but never below
// half.
class RenderScalePolicy {
 public:
  // Scene pixels one core of a software rasterizer shades, lit and shadowed, within a 60 Hz
  // frame next to the game, the HUD and the stretch to the screen (Mesa's llvmpipe on a 2.4 GHz
  // server core, from the level frames of --frame-stats at several scales).
  static constexpr float kSoftwarePixelsPerCore = 230000;
  static constexpr float kLowestScale = 0.5f;
  // What stretching the scene costs a screen pixel, in scene pixels: at 1280 x 720 on two cores
  // 0.7 ran as slow as the whole resolution, half clearly faster.
  static constexpr float kStretchCost = 0.5f;
  // The default moves in these steps, so a window resized by a pixel keeps its scene target.
  static constexpr float kScaleStep = 0.05f;

  static float deviceDefault(bool softwareRasterizer, int cores, Vec2 drawable);
  static float choose(std::optional<float> commandLine, const AppServices::Graphics& player,
                      float deviceDefault);
  // Whether a GL renderer string names a software rasterizer (Mesa's llvmpipe, softpipe or
  // swrast, SwiftShader).
  static bool isSoftwareRasterizer(std::string_view glRenderer);
  // Processors this process may run on (its affinity, where the system has one).
  static int usableCores();
};

}  // namespace wb
