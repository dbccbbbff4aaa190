#pragma once

#include <memory>
#include <optional>
#include <string>

namespace wb {

class Engine;
class AudioDevice;
class AppServices;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string dataDir;      // where F12 screenshots go ("" : the default data directory)
  bool frameStats = false;  // print frame-time percentiles on leaving
  // Of the 3D scene's resolution (FrameRenderer::setRenderScale); without it the loop follows
  // the player's choice (AppServices::graphics), as it does for shadows and the frame cap.
  std::optional<float> renderScale;
};

// Runs the game loop in a window until quit; returns the exit code. Resizable; F11 toggles
// full screen, F12 saves a screenshot, F3 shows the debug overlay. In the browser the page
// drives the frames from then on and this returns only when the window cannot open.
int runWindow(Engine& engine, const WindowOptions& options);

// Renders the engine's current scene and its notices once, offscreen, to a PNG. Works with no
// display (uses SDL's offscreen video driver when DISPLAY is unset). One frame of 1/60 s runs first
// at the screenshot's size, so Start has run and layouts match what a player would see.
bool saveScreenshot(Engine& engine, int width, int height, const std::string& path,
                    std::string& error, std::optional<float> renderScale = std::nullopt);

// Services for an engine that runs in the window: hand them to EngineConfig. The audio device
// mixes through SDL (and only counts plays when no output can be opened); the app services
// open links with the system and keep the screen awake on request.
std::unique_ptr<AudioDevice> createWindowAudioDevice();
std::unique_ptr<AppServices> createWindowAppServices();

}  // namespace wb
