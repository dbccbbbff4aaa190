#pragma once

#include "platform/runtime/AppServices.h"

namespace wb {

// App services carried out through SDL: a link opens in the system's browser or store app,
// "never sleep" disables the screen saver, a rumble shakes every open gamepad (and, in the
// browser, the phone, where the page may vibrate it). Quit is seen by the window loop through the
// recorded request. Every request is also recorded by the base class.
class WindowAppServices : public AppServices {
 public:
  void openUrl(const std::string& url) override;
  void setScreenSleep(ScreenSleep s) override;

 protected:
  void vibrate(const RumblePulse& pulse) override;
};

}  // namespace wb
