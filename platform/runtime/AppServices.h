#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wb {

// One vibration pulse: the strengths of the heavy (low) and light (high) motors, 0 to 1, for
// `ms` milliseconds. A device with one motor takes the stronger of the two.
struct RumblePulse {
  float low = 0;
  float high = 0;
  int ms = 0;
};

// Application and device services. The base class records every request so that tests and
// scenarios can see them; the window back end also carries them out.
class AppServices {
 public:
  enum class ScreenSleep { System, Never };
  // What the player chose for drawing; the window back end follows it from its next frame.
  struct Graphics {
    // On, the device picks the 3D scene's resolution; off, renderScale (a share of it) holds.
    bool renderScaleAuto = true;
    float renderScale = 1;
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

  // Vibrates whatever can (a gamepad's motors, a phone, a browser that offers it). While
  // `muted` answers true nothing vibrates, nor counts: the game hands in its player's switch.
  void rumble(RumblePulse pulse) {
    if (rumbleMuted_ && rumbleMuted_()) return;
    ++rumbleCount_;
    lastRumble_ = pulse;
    vibrate(pulse);
  }
  void muteRumbleWhile(std::function<bool()> muted) { rumbleMuted_ = std::move(muted); }
  int rumbleCount() const { return rumbleCount_; }
  const RumblePulse& lastRumble() const { return lastRumble_; }
  void clearRumbles() { rumbleCount_ = 0; }

  bool quitRequested() const { return quitRequested_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  ScreenSleep screenSleep() const { return screenSleep_; }

 protected:
  // The device side of a pulse; nothing headless.
  virtual void vibrate(const RumblePulse&) {}

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  ScreenSleep screenSleep_ = ScreenSleep::System;
  Graphics graphics_;
  std::function<bool()> rumbleMuted_;
  int rumbleCount_ = 0;
  RumblePulse lastRumble_;
};

}  // namespace wb
