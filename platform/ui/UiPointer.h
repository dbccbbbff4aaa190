#pragma once

#include <map>
#include <string>

#include "platform/runtime/Math.h"

namespace wb {

class Engine;
class Component;
class SceneObject;

// Turns pointer presses (mouse or fingers) into taps, slider drags and relay events on the
// current scene's UI. A tap is down and up on the same control.
class UiPointer {
 public:
  explicit UiPointer(Engine& engine) : engine_(engine) {}

  // True when the press landed on a control (so the game's own look/fire input ignores it).
  bool down(int pointerId, Vec2 point);
  void move(int pointerId, Vec2 point);
  void up(int pointerId, Vec2 point);
  void cancelAll();
  bool isOverControl(int pointerId) const { return pressed_.count(pointerId) != 0; }

  // A person's tap (a touch) on `object`'s button at its centre. Returns "" on success, otherwise
  // why the tap would not reach it (missing, hidden, not interactable, covered).
  std::string tap(SceneObject* object, const std::string& pathForMessages);
  // A finger's tap at a screen point; "" when something there took it, else why not.
  std::string tapAt(Vec2 point);
  // A finger put on `object`'s centre, moved by `delta` screen pixels in even steps and
  // lifted; "" on success, else why it could not start there.
  std::string drag(SceneObject* object, const std::string& pathForMessages, Vec2 delta);

 private:
  struct Press {
    Component* handler;
    Vec2 last;
  };
  Engine& engine_;
  std::map<int, Press> pressed_;
};

}  // namespace wb
