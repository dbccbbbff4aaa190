/*
 * Translates SDL events into the engine's input: keys, pointer, touches and one active gamepad.
 * handle() sorts each event to a helper, which updates Input and, for the mouse and fingers, the
 * UI pointer as well. Fingers and open controllers are kept in maps between events, and of several
 * controllers one at a time drives the engine's pad. After the engine has run a frame,
 * afterFrame() ages the touches, while cancel() drops pointer and finger state when focus is lost.
 */
#include "platform/window/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/Engine.h"

namespace wb {
namespace {

// UiPointer ids: the mouse is 0, fingers count up from 1 (its tap helper uses 1000).
constexpr int kMousePointer = 0;

// Keeps the low ten bits, so SDL's 64-bit id fits an int, and adds 1 to stay off the mouse's 0:
// finger 0 becomes 1, finger 5 becomes 6.
int fingerPointer(SDL_FingerID id) {
  return 1 + static_cast<int>(id & 0x3FF);
}

}  // namespace

WindowInput::~WindowInput() {
  // Controllers are closed before their subsystem is given up, and it is given up only if
  // openControllers succeeded in starting it.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool WindowInput::openControllers(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return false;
  }
  controllerSystem_ = true;
  // Plugged-in controllers also arrive as added events; opening one twice is harmless, as
  // controllerAdded skips what is open already.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) controllerAdded(i);
  return true;
}

// Takes a device index, which is valid just for now; the map is keyed by the instance id, which
// stays with the controller while it is plugged in. The first controller opened becomes the active
// one.
void WindowInput::controllerAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || controllers_.count(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  controllers_[id] = controller;
  if (activePad_ < 0) makeActive(id);
}

// Takes an instance id, unlike controllerAdded. Losing an inactive controller just closes it.
// Losing the active one tells the engine first and then hands over to a remaining controller, if
// there is one; otherwise activePad_ stays -1 and the next one added takes over.
void WindowInput::controllerRemoved(std::int32_t id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  if (id != activePad_) return;
  activePad_ = -1;
  engine_.notifyPadRemoved();
  if (!controllers_.empty()) makeActive(controllers_.begin()->first);
}

void WindowInput::makeActive(std::int32_t id) {
  // Button events call this each time, so without the early return a press would release whatever
  // else is held on the same pad.
  if (id == activePad_) return;
  // The state of the one put down must not stay held.
  engine_.input().pad().releaseAll();
  activePad_ = id;
  engine_.input().setPadConnected(true);
}

// Buttons the engine has no name for give Count. VirtualGamepad also searches this table to go
// from engine button to SDL index.
PadButton WindowInput::padButtonFor(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Count;
  }
}

PadAxis WindowInput::padAxisFor(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return PadAxis::Count;
  }
}

// Works from scancodes, which name a key's position and not its letter, so bindings keep their
// place on other keyboard layouts. Left and right modifiers merge into one key, and the system's
// back key acts as Escape.
Key WindowInput::keyFor(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return Key::Escape;
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Return;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return Key::LeftShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return Key::LeftControl;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    default:
      break;
  }
  // The ranges rely on Key listing its letters, digits 1 to 9 and function keys in SDL's order: C
  // is two past A in both.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
  // SDL places 0 after 9, so it falls outside the range above.
  if (scancode == SDL_SCANCODE_0) return Key::Num0;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  return Key::Unknown;
}

// Sends the whole set of fingers, not a change, so it has to run after the map has been updated.
void WindowInput::publishTouches() {
  std::vector<Touch> touches;
  for (const auto& [id, t] : fingers_) touches.push_back(t);
  engine_.input().setTouches(std::move(touches));
}

void WindowInput::key(Key k, bool down) {
  if (k == Key::Unknown) return;
  if (down)
    engine_.input().keyDown(k);
  else
    engine_.input().keyUp(k);
}

void WindowInput::mouseMotion(Vec2 p, Vec2 relative) {
  Input& input = engine_.input();
  // Relative motion counts even with the cursor locked, when it is the only motion passed on.
  // SDL's y grows downward, hence the sign.
  input.addMouseMotion(relative.x, -relative.y);
  if (input.cursorLocked()) return;
  input.setPointer(p);
  pointer_.move(kMousePointer, p);
}

void WindowInput::mouseButton(Key k, bool down, Vec2 p) {
  Input& input = engine_.input();
  // With the pointer locked there is no pointer on the UI: clicks are the game's.
  bool onUi = !input.cursorLocked() && k == Key::MouseLeft;
  if (down) {
    input.setPointer(p);
    // A left press that the UI pointer accepts is not passed to the game as a key.
    if (!(onUi && pointer_.down(kMousePointer, p))) input.keyDown(k);
  } else {
    if (onUi) pointer_.up(kMousePointer, p);
    // The release is sent even if the UI took the press or the cursor was locked in between, so
    // the button cannot stay held.
    input.keyUp(k);
  }
}

void WindowInput::finger(std::int64_t fingerId, FingerEvent event, Vec2 p) {
  // Before the press is hit-tested, so the first finger already finds the touch controls.
  engine_.input().noteTouch();
  // Creates the entry if the finger is new; the reference is used for the rest of the call.
  Touch& t = fingers_[fingerId];
  int id = fingerPointer(fingerId);
  if (event == FingerEvent::Down) {
    t = {id, p, {}, Touch::Phase::Began};
    // The first finger down stays primary until it lifts; a second one does not take over the
    // pointer axes.
    if (primaryFinger_ < 0) primaryFinger_ = fingerId;
    pointer_.down(id, p);
  } else {
    Vec2 delta = p - t.position;
    t.id = id;
    // Several moves can arrive within one frame, so they add up: steps of 3 and 2 pixels give a
    // delta of 5. afterFrame clears it.
    t.delta = t.delta + delta;
    t.position = p;
    if (event == FingerEvent::Up) {
      t.phase = Touch::Phase::Ended;
      pointer_.up(id, p);
      if (primaryFinger_ == fingerId) primaryFinger_ = -1;
    } else {
      // A finger that lands and moves within one frame still reads as Began, so the game does not
      // miss its start.
      if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
      pointer_.move(id, p);
      // The first finger also moves the pointer axes, as a mouse drag would.
      if (primaryFinger_ == fingerId) engine_.input().addMouseMotion(delta.x, -delta.y);
    }
  }
  publishTouches();
}

void WindowInput::handle(const SDL_Event& e, float pixelScale) {
  Vec2 screen = engine_.screenSize();
  switch (e.type) {
    case SDL_KEYDOWN:
      // Held keys repeat in SDL; the engine gets the first press alone.
      if (!e.key.repeat) key(keyFor(e.key.keysym.scancode), true);
      break;
    case SDL_KEYUP:
      key(keyFor(e.key.keysym.scancode), false);
      break;
    case SDL_MOUSEMOTION:
      // SDL also reports touches as a made-up mouse. Those are skipped, as the finger events below
      // already cover them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Window coordinates become drawable pixels: at a scale of 2, (100, 50) turns into (200,
      // 100). The relative part stays unscaled.
      mouseMotion(Vec2{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)} * pixelScale,
                  {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Key k = e.button.button == SDL_BUTTON_LEFT    ? Key::MouseLeft
              : e.button.button == SDL_BUTTON_RIGHT ? Key::MouseRight
                                                    : Key::Unknown;
      if (k == Key::Unknown) break;
      mouseButton(
          k, e.type == SDL_MOUSEBUTTONDOWN,
          Vec2{static_cast<float>(e.button.x), static_cast<float>(e.button.y)} * pixelScale);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL gives finger positions as fractions of the window, so 0.5 across a 1280-pixel screen
      // is 640.
      finger(e.tfinger.fingerId,
             e.type == SDL_FINGERDOWN ? FingerEvent::Down
             : e.type == SDL_FINGERUP ? FingerEvent::Up
                                      : FingerEvent::Move,
             {e.tfinger.x * screen.x, e.tfinger.y * screen.y});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL's which is a device index; for a removed one it is an instance id.
      controllerAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      controllerRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!controllers_.count(e.cbutton.which)) break;
      // Using a button on another open controller switches to it. Axis motion does not, so a
      // drifting stick on an idle pad cannot take over.
      makeActive(e.cbutton.which);
      engine_.input().padButton(padButtonFor(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.which != activePad_) break;
      PadAxis axis = padAxisFor(e.caxis.axis);
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // SDL's sticks grow downward; the engine's point up.
      if (axis == PadAxis::LeftY || axis == PadAxis::RightY) v = -v;
      engine_.input().padAxis(axis, v);
      break;
    }
    default:
      break;
  }
}

void WindowInput::afterFrame() {
  // Lifted fingers last through the frame that reports them and go now. This must come before the
  // reset below, which would overwrite Ended and leave them in the map for good.
  std::erase_if(fingers_, [](const auto& f) { return f.second.phase == Touch::Phase::Ended; });
  for (auto& [id, t] : fingers_) t.phase = Touch::Phase::Stationary, t.delta = {};
}

void WindowInput::cancel() {
  pointer_.cancelAll();
  fingers_.clear();
  // With no primary left, the next finger to go down can become it.
  primaryFinger_ = -1;
}

}  // namespace wb
