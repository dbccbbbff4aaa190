#include "platform/runtime/Input.h"

#include <array>
#include <utility>

namespace wb {
namespace {

struct KeyNameEntry {
  Key key;
  const char* name;
};

constexpr std::array kKeyNames{
    KeyNameEntry{Key::Escape, "Escape"},
    KeyNameEntry{Key::Space, "Space"},
    KeyNameEntry{Key::Return, "Return"},
    KeyNameEntry{Key::Tab, "Tab"},
    KeyNameEntry{Key::Backspace, "Backspace"},
    KeyNameEntry{Key::LeftShift, "LeftShift"},
    KeyNameEntry{Key::LeftControl, "LeftControl"},
    KeyNameEntry{Key::Up, "Up"},
    KeyNameEntry{Key::Down, "Down"},
    KeyNameEntry{Key::Left, "Left"},
    KeyNameEntry{Key::Right, "Right"},
    KeyNameEntry{Key::A, "A"},
    KeyNameEntry{Key::B, "B"},
    KeyNameEntry{Key::C, "C"},
    KeyNameEntry{Key::D, "D"},
    KeyNameEntry{Key::E, "E"},
    KeyNameEntry{Key::F, "F"},
    KeyNameEntry{Key::G, "G"},
    KeyNameEntry{Key::H, "H"},
    KeyNameEntry{Key::I, "I"},
    KeyNameEntry{Key::J, "J"},
    KeyNameEntry{Key::K, "K"},
    KeyNameEntry{Key::L, "L"},
    KeyNameEntry{Key::M, "M"},
    KeyNameEntry{Key::N, "N"},
    KeyNameEntry{Key::O, "O"},
    KeyNameEntry{Key::P, "P"},
    KeyNameEntry{Key::Q, "Q"},
    KeyNameEntry{Key::R, "R"},
    KeyNameEntry{Key::S, "S"},
    KeyNameEntry{Key::T, "T"},
    KeyNameEntry{Key::U, "U"},
    KeyNameEntry{Key::V, "V"},
    KeyNameEntry{Key::W, "W"},
    KeyNameEntry{Key::X, "X"},
    KeyNameEntry{Key::Y, "Y"},
    KeyNameEntry{Key::Z, "Z"},
    KeyNameEntry{Key::Num0, "0"},
    KeyNameEntry{Key::Num1, "1"},
    KeyNameEntry{Key::Num2, "2"},
    KeyNameEntry{Key::Num3, "3"},
    KeyNameEntry{Key::Num4, "4"},
    KeyNameEntry{Key::Num5, "5"},
    KeyNameEntry{Key::Num6, "6"},
    KeyNameEntry{Key::Num7, "7"},
    KeyNameEntry{Key::Num8, "8"},
    KeyNameEntry{Key::Num9, "9"},
    KeyNameEntry{Key::F1, "F1"},
    KeyNameEntry{Key::F2, "F2"},
    KeyNameEntry{Key::F3, "F3"},
    KeyNameEntry{Key::F4, "F4"},
    KeyNameEntry{Key::F5, "F5"},
    KeyNameEntry{Key::F6, "F6"},
    KeyNameEntry{Key::F7, "F7"},
    KeyNameEntry{Key::F8, "F8"},
    KeyNameEntry{Key::F9, "F9"},
    KeyNameEntry{Key::F10, "F10"},
    KeyNameEntry{Key::F11, "F11"},
    KeyNameEntry{Key::F12, "F12"},
    KeyNameEntry{Key::MouseLeft, "MouseLeft"},
    KeyNameEntry{Key::MouseRight, "MouseRight"},
};

}  // namespace

Key keyFromName(const std::string& name) {
  for (const auto& e : kKeyNames)
    if (name == e.name) return e.key;
  return Key::Unknown;
}

std::string keyName(Key key) {
  for (const auto& e : kKeyNames)
    if (key == e.key) return e.name;
  return "Unknown";
}

float Input::axis(const std::string& name) const {
  if (name == "Mouse X") return mouse_.x;
  if (name == "Mouse Y") return mouse_.y;
  return 0;
}

void Input::keyDown(Key k) {
  if (!held_.insert(k).second) return;
  pressed_.insert(k);
  if (k != Key::MouseLeft && k != Key::MouseRight) return;
  if (cursorLocked_)
    freePresses_.erase(k);
  else
    freePresses_.insert(k);
}

void Input::keyUp(Key k) {
  if (held_.erase(k)) released_.insert(k);
}

void Input::setTouches(std::vector<Touch> t) {
  touches_ = std::move(t);
  if (!touches_.empty()) noteTouch();
}

void Input::noteTouch() {
  if (touchSeen_) return;
  touchSeen_ = true;
  // By id, so a listener that removes another (by switching its object off) is safe.
  std::vector<int> ids;
  for (const auto& entry : touchListeners_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = touchListeners_.find(id);
    if (it == touchListeners_.end()) continue;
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
  for (Key k : held_) released_.insert(k);
  held_.clear();
  touches_.clear();
}

void Input::endFrame() {
  pressed_.clear();
  released_.clear();
  mouse_ = {};
  for (auto& t : touches_) t.delta = {};
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
}

}  // namespace wb
