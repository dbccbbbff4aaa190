#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace wb {

enum class Key {
  Unknown,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  LeftControl,
  Up,
  Down,
  Left,
  Right,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  MouseLeft,
  MouseRight,
};

// "Escape", "A", "1", "Space", "MouseLeft"...; Key::Unknown for a name it does not know.
Key keyFromName(const std::string& name);
std::string keyName(Key key);

// One finger on the screen, in screen pixels (origin top-left).
struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 delta;
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// Input state as the game sees it in one frame. Back ends feed it between frames; the engine
// clears the per-frame parts (presses, releases, axes) after each frame. The device back key
// arrives as Escape.
class Input {
 public:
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
  void addMouseMotion(float dx, float dy) { mouse_.x += dx, mouse_.y += dy; }
  void setPointer(Vec2 p) { pointer_ = p; }
  void setTouches(std::vector<Touch> t);
  void releaseAll();
  void endFrame();

 private:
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
