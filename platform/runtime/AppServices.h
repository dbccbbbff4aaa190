#pragma once

#include <string>
#include <vector>

namespace wb {

// Application and device services. The base class records every request so that tests and
// scenarios can see them; the window back end also carries them out.
class AppServices {
 public:
  enum class ScreenSleep { System, Never };
  // What the player chose for drawing; the window back end follows it from its next frame.
  struct Graphics {
    float renderScale = 1;  // of the 3D scene's resolution
    bool shadows = true;
    int frameCap = 60;  // frames a second at most
    bool operator==(const Graphics&) const = default;
  };

  virtual ~AppServices() = default;
  virtual void quit() { quitRequested_ = true; }
  virtual void openUrl(const std::string& url) { openedUrls_.push_back(url); }
  virtual void setScreenSleep(ScreenSleep s) { screenSleep_ = s; }
  void setGraphics(const Graphics& g) { graphics_ = g; }
  const Graphics& graphics() const { return graphics_; }

  bool quitRequested() const { return quitRequested_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  ScreenSleep screenSleep() const { return screenSleep_; }

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  ScreenSleep screenSleep_ = ScreenSleep::System;
  Graphics graphics_;
};

}  // namespace wb
