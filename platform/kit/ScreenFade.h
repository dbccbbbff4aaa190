#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class Image;

// Fades a full-screen image from clear to a colour over a number of real seconds, so a fade
// that starts while the game is frozen or slowed still finishes.
class ScreenFade : public Behaviour {
 public:
  const char* className() const override { return "ScreenFade"; }
  void reflect(Reflection& r) override;
  void Update() override;

  Image* image = nullptr;
  Color color{0, 0, 0, 1};

  void fadeOut(float seconds);
  void clear();
  bool fading() const { return duration_ > 0 && elapsed_ < duration_; }
  float alpha() const;

 private:
  double duration_ = 0;
  double elapsed_ = 0;
};

}  // namespace wb
