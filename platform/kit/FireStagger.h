#pragma once

namespace wb {

// Keeps the enemy shots of one scene apart in time: a group that sees the player together
// still fires one gun after another, so the player hears and sees each shot coming. Times in
// seconds of game time.
class FireStagger {
 public:
  // True, and the moment taken, when `now` lies at least `gap` seconds after the last moment
  // taken; false when the caller must try again later.
  bool claim(double now, float gap) {
    if (taken_ && now - last_ < gap - kSlack) return false;
    taken_ = true;
    last_ = now;
    return true;
  }

 private:
  static constexpr double kSlack = 1e-6;  // a float gap read as a double is a hair long
  bool taken_ = false;
  double last_ = 0;
};

}  // namespace wb
