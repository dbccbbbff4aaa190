#pragma once

#include <string>
#include <vector>

namespace wb {

// Short messages the player must see whatever scene is up (progress that will not be saved,
// a save that failed): the window draws the live ones as toasts over every scene. Times are
// the engine's real time in seconds, so a frozen game still shows and clears them.
class Notices {
 public:
  static constexpr double kShowSeconds = 6;
  static constexpr double kFadeSeconds = 0.5;

  struct Shown {
    std::string text;
    float opacity = 1;  // 1 while shown, falling to 0 over the last kFadeSeconds

    bool operator==(const Shown&) const = default;
  };

  void post(const std::string& text, double now);
  // The notices still on screen at `now`, oldest first.
  std::vector<Shown> showing(double now) const;

 private:
  struct Posted {
    std::string text;
    double at = 0;
  };
  std::vector<Posted> posted_;
};

}  // namespace wb
