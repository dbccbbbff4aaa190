#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Gamepad.h"
#include "platform/runtime/Key.h"
#include "platform/runtime/KeyBindings.h"
#include "platform/runtime/Math.h"

namespace wb {

// One finger on the screen, in screen pixels (origin top-left).
struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 delta;
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// The kind of device the player used last: prompts name its buttons, and the menu focus shows
// only after the controller is used.
enum class InputDevice { KeyboardMouse, Touch, Gamepad };

// Input state as the game sees it in one frame. Back ends feed it between frames; the engine
// clears the per-frame parts (presses, releases, axes) after each frame. The device back key
// arrives as Escape.
class Input {
 public:
  // An action through its bound keys or its controller button.
  bool actionHeld(Action a) const;
  bool actionPressed(Action a) const;
  bool actionReleased(Action a) const;
  KeyBindings& bindings() { return bindings_; }
  const KeyBindings& bindings() const { return bindings_; }
  Gamepad& pad() { return pad_; }
  const Gamepad& pad() const { return pad_; }
  InputDevice lastDevice() const { return lastDevice_; }

  // Play takes the controller for a frame (the player's or the driver's controls, while no
  // screen lies over the view); in frames after one without that claim the controller drives
  // the menu focus instead.
  void claimPadForPlay() { padClaimed_ = true; }
  bool padClaimedLastFrame() const { return padClaimedLastFrame_; }
  // A press of `k` for this frame only, released when the frame ends: the controller's
  // back button taps Escape where a screen has no back button of its own.
  void tapKey(Key k);

  bool held(Key k) const { return held_.count(k) != 0; }
  bool pressedThisFrame(Key k) const { return pressed_.count(k) != 0; }
  bool releasedThisFrame(Key k) const { return released_.count(k) != 0; }
  // The latest press of mouse button `k` came while the cursor was free: a click on the screen
  // (the one that takes the mouse for play, say), not a press in mouse-look play.
  bool pressedWithCursorFree(Key k) const { return freePresses_.count(k) != 0; }
  // "Mouse X" / "Mouse Y": pointer movement this frame (in look units); 0 for other names.
  float axis(const std::string& name) const;

  Vec2 pointerPosition() const { return pointer_; }
  const std::vector<Touch>& touches() const { return touches_; }

  bool cursorVisible() const { return cursorVisible_; }
  bool cursorLocked() const { return cursorLocked_; }
  void setCursorVisible(bool v) { cursorVisible_ = v; }
  void setCursorLocked(bool l) { cursorLocked_ = l; }

  // Whether the screen has been touched (or the device has no mouse): on-screen touch controls
  // show from then on, and stay.
  bool touchSeen() const { return touchSeen_; }
  void noteTouch();
  // `onTouch` runs once, at the first touch, unless removed before; it may change the scene.
  int addTouchListener(std::function<void()> onTouch);
  void removeTouchListener(int id);

  // Back-end side.
  void keyDown(Key k);
  void keyUp(Key k);
  void addMouseMotion(float dx, float dy);
  void setPointer(Vec2 p) { pointer_ = p; }
  void setTouches(std::vector<Touch> t);
  // Controller side; a press or a push past the dead zone makes the controller the last device.
  void padButton(PadButton b, bool down);
  void padAxis(PadAxis a, float value);
  void setPadConnected(bool connected) { pad_.setConnected(connected); }
  void releaseAll();
  void endFrame();

 private:
  KeyBindings bindings_;
  Gamepad pad_;
  InputDevice lastDevice_ = InputDevice::KeyboardMouse;
  bool padClaimed_ = false, padClaimedLastFrame_ = false;
  std::set<Key> tapped_;
  std::set<Key> held_, pressed_, released_, freePresses_;
  Vec2 mouse_;
  Vec2 pointer_;
  std::vector<Touch> touches_;
  bool cursorVisible_ = true;
  bool cursorLocked_ = false;
  bool touchSeen_ = false;
  std::map<int, std::function<void()>> touchListeners_;
  int nextTouchListener_ = 0;
};

}  // namespace wb
