#pragma once

#include <string>
#include <vector>

namespace wb {

// Application and device services. The base class records every request so that tests and
// scenarios can see them; the window back end also carries them out.
class AppServices {
 public:
  enum class ScreenSleep { System, Never };

  virtual ~AppServices() = default;
  virtual void quit() { quitRequested_ = true; }
  virtual void openUrl(const std::string& url) { openedUrls_.push_back(url); }
  virtual void setScreenSleep(ScreenSleep s) { screenSleep_ = s; }

  bool quitRequested() const { return quitRequested_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  ScreenSleep screenSleep() const { return screenSleep_; }

 private:
  bool quitRequested_ = false;
  std::vector<std::string> openedUrls_;
  ScreenSleep screenSleep_ = ScreenSleep::System;
};

}  // namespace wb
