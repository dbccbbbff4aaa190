/*
 * Collects keyboard, mouse, touch and controller events into the state that game code queries
 * during a frame. Key events change the held set and record edges beside it; endFrame then clears
 * the edges while held keys carry over. Action queries merge the bound keys with the controller
 * button, and the feeding methods also track which device was used last.
 */
#include "platform/runtime/Input.h"

#include <cmath>
#include <utility>

namespace wb {

bool Input::actionHeld(Action a) const {
  bool h = false;
  bindings_.forEachKey(a, [&](Key k) { h = h || held(k); });
  PadButton b = padButtonFor(a);
  return h || (b != PadButton::Count && pad_.held(b));
}

// An edge on one bound key is enough, even while another key of the same action is already held.
bool Input::actionPressed(Action a) const {
  bool p = false;
  bindings_.forEachKey(a, [&](Key k) { p = p || pressedThisFrame(k); });
  PadButton b = padButtonFor(a);
  return p || (b != PadButton::Count && pad_.pressedThisFrame(b));
}

bool Input::actionReleased(Action a) const {
  bool r = false;
  bindings_.forEachKey(a, [&](Key k) { r = r || releasedThisFrame(k); });
  PadButton b = padButtonFor(a);
  return r || (b != PadButton::Count && pad_.releasedThisFrame(b));
}

void Input::tapKey(Key k) {
  // keyDown marks the keyboard as last used, so the previous device is put back after it.
  InputDevice device = lastDevice_;
  keyDown(k);
  lastDevice_ = device;
  tapped_.insert(k);
}

void Input::padButton(PadButton b, bool down) {
  if (down ? pad_.buttonDown(b) : pad_.buttonUp(b)) lastDevice_ = InputDevice::Gamepad;
}

void Input::padAxis(PadAxis a, float value) {
  pad_.setAxis(a, value);
  // Drift inside the dead zone is stored but doesn't change the last device.
  if (std::abs(value) > Gamepad::kStickDeadZone) lastDevice_ = InputDevice::Gamepad;
}
float Input::axis(const std::string& name) const {
  if (name == "Mouse X") return mouse_.x;
  if (name == "Mouse Y") return mouse_.y;
  return 0;
}

void Input::keyDown(Key k) {
  lastDevice_ = InputDevice::KeyboardMouse;
  // Key repeat stops here, so it adds no press edge and keeps the cursor state noted at the real
  // press.
  if (!held_.insert(k).second) return;
  pressed_.insert(k);
  if (k != Key::MouseLeft && k != Key::MouseRight) return;
  if (cursorLocked_)
    freePresses_.erase(k);
  else
    freePresses_.insert(k);
}

void Input::addMouseMotion(float dx, float dy) {
  mouse_.x += dx, mouse_.y += dy;
  if (dx != 0 || dy != 0) lastDevice_ = InputDevice::KeyboardMouse;
}

void Input::keyUp(Key k) {
  if (held_.erase(k)) released_.insert(k);
}

void Input::setTouches(std::vector<Touch> t) {
  touches_ = std::move(t);
  if (!touches_.empty()) noteTouch();
}

void Input::noteTouch() {
  lastDevice_ = InputDevice::Touch;
  if (touchSeen_) return;
  // Set before the listeners run, so a nested call returns at once.
  touchSeen_ = true;
  // By id, so a listener that removes another (by switching its object off) is safe.
  std::vector<int> ids;
  for (const auto& entry : touchListeners_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = touchListeners_.find(id);
    if (it == touchListeners_.end()) continue;
    // Moved out and erased first, so the running function survives a listener removing its own id.
    std::function<void()> onTouch = std::move(it->second);
    touchListeners_.erase(it);
    onTouch();
  }
}

int Input::addTouchListener(std::function<void()> onTouch) {
  int id = nextTouchListener_++;
  touchListeners_.emplace(id, std::move(onTouch));
  return id;
}

void Input::removeTouchListener(int id) {
  touchListeners_.erase(id);
}

void Input::releaseAll() {
  // keyUp would erase from held_ while this loop walks it.
  for (Key k : held_) released_.insert(k);
  held_.clear();
  pad_.releaseAll();
  touches_.clear();
}

void Input::endFrame() {
  padClaimedLastFrame_ = std::exchange(padClaimed_, false);
  pad_.endFrame();
  pressed_.clear();
  released_.clear();
  mouse_ = {};
  for (auto& t : touches_) t.delta = {};
  // Ended touches have been visible for one frame by now; the survivors become stationary until
  // the next report.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
  // A tap is held for one frame and seen going up in the next.
  for (Key k : tapped_) keyUp(k);
  // The releases above come after released_ was cleared, so they last through the next frame.
  tapped_.clear();
}

}  // namespace wb
