#pragma once

#include <array>
#include <string>

#include "platform/runtime/Math.h"

namespace wb {

// Buttons in the layout of a common game controller: A at the bottom of the face buttons, B to
// its right, X left, Y top. The triggers also count as buttons once pulled past half way.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,
  Count,
};

// Sticks run from -1 to 1 with y positive up (pushed away from the player); triggers from 0
// (released) to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// "A", "Start", "DpadUp", "RightTrigger"...; Count for a name it does not know.
PadButton padButtonFromName(const std::string& name);
std::string padButtonName(PadButton button);
PadAxis padAxisFromName(const std::string& name);

// One controller's state as the game sees it in a frame: what is held, what went down or up
// this frame, and the axes. Back ends feed it between frames; the engine clears the edges after
// each frame. With several controllers plugged in, the back end feeds the one last used.
class Gamepad {
 public:
  // Inner radius of the sticks that reads as centred (worn sticks rest off centre).
  static constexpr float kStickDeadZone = 0.2f;
  // A trigger pulled this far counts as its button.
  static constexpr float kTriggerPress = 0.5f;

  bool connected() const { return connected_; }
  bool held(PadButton b) const { return held_[index(b)]; }
  bool pressedThisFrame(PadButton b) const { return pressed_[index(b)]; }
  bool releasedThisFrame(PadButton b) const { return released_[index(b)]; }
  float axis(PadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }
  // A stick with the dead zone cut out and the rest rescaled to reach 1 at the rim, so small
  // pushes still move slowly instead of jumping.
  Vec2 leftStick() const { return stick(PadAxis::LeftX, PadAxis::LeftY); }
  Vec2 rightStick() const { return stick(PadAxis::RightX, PadAxis::RightY); }

  // Back-end side. Each returns true when the state changed.
  void setConnected(bool connected);
  bool buttonDown(PadButton b);
  bool buttonUp(PadButton b);
  // Clamped to the axis' range; a trigger also drives its button.
  void setAxis(PadAxis a, float value);
  // Takes back this frame's press of `b`: what the menu focus acted on does nothing more.
  void consume(PadButton b) { pressed_[index(b)] = false; }
  void releaseAll();
  void endFrame();

 private:
  static std::size_t index(PadButton b) { return static_cast<std::size_t>(b); }
  Vec2 stick(PadAxis x, PadAxis y) const;

  static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
  std::array<bool, kButtons> held_{}, pressed_{}, released_{};
  std::array<float, static_cast<std::size_t>(PadAxis::Count)> axes_{};
  bool connected_ = false;
};

}  // namespace wb
