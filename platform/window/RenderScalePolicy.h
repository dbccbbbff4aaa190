#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/Math.h"

namespace wb {

// How the window picks the share of its resolution the 3D scene is drawn at (the HUD and text
// always stay at full resolution). A scale from the command line wins, then the player's
// choice below the whole, then the device's default: the whole resolution on a GPU and on a
// software rasterizer (which shades every pixel on the processor) whose cores shade the whole
// frame in time; on one that cannot, half the resolution a side. Half and not a little less:
// the stretched scene costs a filtered copy of every pixel to the screen, which on a software
// rasterizer only a large cut repays (at 1280 x 720 on two cores 0.71 ran slower than 1).
class RenderScalePolicy {
 public:
  // Scene pixels one core of a software rasterizer shades, lit and shadowed, within a 60 Hz
  // frame next to the game, the HUD and the copy to the screen (Mesa's llvmpipe on a 2.4 GHz
  // server core, from the render benchmark's level frames).
  static constexpr float kSoftwarePixelsPerCore = 230000;
  static constexpr float kReducedScale = 0.5f;

  static float deviceDefault(bool softwareRasterizer, int cores, Vec2 drawable);
  static float choose(std::optional<float> commandLine, float player, float deviceDefault);
  // Whether a GL renderer string names a software rasterizer (Mesa's llvmpipe, softpipe or
  // swrast, SwiftShader).
  static bool isSoftwareRasterizer(std::string_view glRenderer);
  // Processors this process may run on (its affinity, where the system has one).
  static int usableCores();
};

}  // namespace wb
