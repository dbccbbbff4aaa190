#include "platform/window/WindowInput.h"

#include <SDL.h>

#include <vector>

#include "platform/runtime/Engine.h"

namespace wb {
namespace {

// UiPointer ids: the mouse is 0, fingers count up from 1 (its tap helper uses 1000).
constexpr int kMousePointer = 0;

int fingerPointer(SDL_FingerID id) {
  return 1 + static_cast<int>(id & 0x3FF);
}

}  // namespace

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
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return Key::Num0;
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
  return Key::Unknown;
}

void WindowInput::publishTouches() {
  std::vector<Touch> touches;
  for (const auto& [id, t] : fingers_) touches.push_back(t);
  engine_.input().setTouches(std::move(touches));
}

void WindowInput::handle(const SDL_Event& e, float pixelScale) {
  Input& input = engine_.input();
  Vec2 screen = engine_.screenSize();
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        if (Key k = keyFor(e.key.keysym.scancode); k != Key::Unknown) input.keyDown(k);
      break;
    case SDL_KEYUP:
      if (Key k = keyFor(e.key.keysym.scancode); k != Key::Unknown) input.keyUp(k);
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 p{static_cast<float>(e.motion.x) * pixelScale,
             static_cast<float>(e.motion.y) * pixelScale};
      input.addMouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
      if (!input.cursorLocked()) {
        input.setPointer(p);
        pointer_.move(kMousePointer, p);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Key k = e.button.button == SDL_BUTTON_LEFT    ? Key::MouseLeft
              : e.button.button == SDL_BUTTON_RIGHT ? Key::MouseRight
                                                    : Key::Unknown;
      if (k == Key::Unknown) break;
      Vec2 p{static_cast<float>(e.button.x) * pixelScale,
             static_cast<float>(e.button.y) * pixelScale};
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // With the pointer locked there is no pointer on the UI: clicks are the game's.
      bool onUi = !input.cursorLocked() && k == Key::MouseLeft;
      if (down) {
        if (!(onUi && pointer_.down(kMousePointer, p))) input.keyDown(k);
      } else {
        if (onUi) pointer_.up(kMousePointer, p);
        input.keyUp(k);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      Touch& t = fingers_[e.tfinger.fingerId];
      int id = fingerPointer(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        t = {id, p, {}, Touch::Phase::Began};
        if (primaryFinger_ < 0) primaryFinger_ = e.tfinger.fingerId;
        pointer_.down(id, p);
      } else {
        Vec2 delta = p - t.position;
        t.id = id;
        t.delta = t.delta + delta;
        t.position = p;
        if (e.type == SDL_FINGERUP) {
          t.phase = Touch::Phase::Ended;
          pointer_.up(id, p);
          if (primaryFinger_ == e.tfinger.fingerId) primaryFinger_ = -1;
        } else {
          if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
          pointer_.move(id, p);
          // The first finger also moves the pointer axes, as a mouse drag would.
          if (primaryFinger_ == e.tfinger.fingerId) input.addMouseMotion(delta.x, -delta.y);
        }
      }
      publishTouches();
      break;
    }
    default:
      break;
  }
}

void WindowInput::afterFrame() {
  std::erase_if(fingers_, [](const auto& f) { return f.second.phase == Touch::Phase::Ended; });
  for (auto& [id, t] : fingers_) t.phase = Touch::Phase::Stationary, t.delta = {};
}

void WindowInput::cancel() {
  pointer_.cancelAll();
  fingers_.clear();
  primaryFinger_ = -1;
}

}  // namespace wb
