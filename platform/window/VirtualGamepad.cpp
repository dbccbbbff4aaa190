/*
 * Feeds a software pad's state into SDL so that it comes back as ordinary controller events.
 * Attaching starts the controller subsystem, registers a virtual device and opens it as a
 * joystick; setting a button or axis then writes to that open handle and does nothing without one.
 * Changes reach a WindowInput when deliverEvents pumps them, and SDL calls back into rumble when
 * the pad should shake.
 */
#include "platform/window/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/window/WindowInput.h"

namespace wb {
namespace {

SDL_Joystick* stick(void* j) {
  return static_cast<SDL_Joystick*>(j);
}

int sdlButton(PadButton b) {
  // Searches WindowInput's own table backwards, so both directions of the mapping stay in one
  // place.
  for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i)
    if (WindowInput::padButtonFor(i) == b) return i;
  return -1;
}

int sdlAxis(PadAxis a) {
  for (int i = 0; i < SDL_CONTROLLER_AXIS_MAX; ++i)
    if (WindowInput::padAxisFor(i) == a) return i;
  return -1;
}

}  // namespace

VirtualGamepad::~VirtualGamepad() {
  // The device goes first, while the subsystem that owns it is still up.
  detach();
  if (system_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool VirtualGamepad::attach(std::string& error) {
  if (attached()) return true;
  if (!system_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      error = SDL_GetError();
      return false;
    }
    system_ = true;
  }
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Wavebreak virtual pad";
  // SDL hands this pointer back to rumble, so the object must stay at its address while attached.
  desc.userdata = this;
  desc.Rumble = [](void* self, Uint16 low, Uint16 high) { return rumble(self, low, high); };
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0) {
    error = SDL_GetError();
    return false;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_) {
    error = SDL_GetError();
    // With no open handle, detach removes the device by the index just stored.
    detach();
    return false;
  }
  return true;
}

void VirtualGamepad::detach() {
  if (joystick_) {
    // Device indices shift as pads come and go, so the device is found again by its instance id,
    // read before the handle is closed.
    SDL_JoystickID id = SDL_JoystickInstanceID(stick(joystick_));
    SDL_JoystickClose(stick(joystick_));
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  } else if (deviceIndex_ >= 0) {
    SDL_JoystickDetachVirtual(deviceIndex_);
  }
  deviceIndex_ = -1;
}

void VirtualGamepad::button(PadButton b, bool down) {
  if (int i = sdlButton(b); joystick_ && i >= 0)
    SDL_JoystickSetVirtualButton(stick(joystick_), i, down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualGamepad::axis(PadAxis a, float value) {
  const int i = sdlAxis(a);
  if (!joystick_ || i < 0) return;
  const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
  if (a == PadAxis::LeftY || a == PadAxis::RightY) value = -value;
  // A trigger at 0 becomes -32768 and at 1 becomes 32767; a stick's y of 1 was negated above and
  // becomes -32767.
  value = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  // A trigger's mapping reads the joystick axis' whole range as released to pulled.
  const long raw = trigger ? std::lround(value * 65535) - 32768 : std::lround(value * 32767);
  SDL_JoystickSetVirtualAxis(stick(joystick_), i, static_cast<Sint16>(raw));
}

int VirtualGamepad::rumble(void* self, unsigned short, unsigned short) {
  ++static_cast<VirtualGamepad*>(self)->rumbles_;
  return 0;
}

void VirtualGamepad::deliverEvents(WindowInput& input) {
  // Turns the state set on the virtual pad into queued events before the queue is drained.
  SDL_JoystickUpdate();
  SDL_Event e;
  while (SDL_PollEvent(&e)) input.handle(e, 1);
}

}  // namespace wb
