#pragma once

#include <string>

#include "platform/runtime/Gamepad.h"

namespace wb {

class WindowInput;

// A game controller made in software through SDL's virtual joystick, standing in for a device
// where none is plugged in (the window tests): its buttons and axes go through SDL's controller
// events as a real pad's do, and it counts the rumbles SDL hands it.
class VirtualGamepad {
 public:
  VirtualGamepad() = default;
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // Plugs it in; false with SDL's reason when SDL has no virtual joysticks.
  bool attach(std::string& error);
  void detach();
  bool attached() const { return deviceIndex_ >= 0; }

  void button(PadButton b, bool down);
  // In the engine's terms: sticks -1 to 1 with y up, triggers 0 to 1.
  void axis(PadAxis a, float value);
  int rumbles() const { return rumbles_; }

  // Hands every SDL event waiting to `input`, as the window loop does.
  static void deliverEvents(WindowInput& input);

 private:
  static int rumble(void* self, unsigned short low, unsigned short high);
  int deviceIndex_ = -1;
  void* joystick_ = nullptr;  // SDL_Joystick, opened to set its state
  int rumbles_ = 0;
  bool system_ = false;
};

}  // namespace wb
