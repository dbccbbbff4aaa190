#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/runtime/Gamepad.h"
#include "platform/runtime/Key.h"

namespace wb {

// What the player does with the keyboard and mouse, each bound to one key the player may
// change. Names are stable: the store keeps a binding under "Settings.Key." + the name.
enum class Action {
  MoveForward,
  MoveBack,
  MoveLeft,
  MoveRight,
  Fire,
  Reload,
  Heal,
  Weapon1,
  Weapon2,
  Weapon3,
  Weapon4,
  Weapon5,
  Weapon6,
  Weapon7,
  NextWeapon,
  Use,
  Jump,
  Sprint,
  FreeMouse,
  Pause,
  Count,
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

std::string actionName(Action action);
std::optional<Action> actionFromName(const std::string& name);
// What the controls screen calls it ("MOVE FORWARD").
std::string actionCaption(Action action);
// The controller button that does the same, fixed (the sticks move and look); Count for none.
PadButton padButtonFor(Action action);
// What a prompt calls a controller button ("A", "RB", "START").
std::string padButtonCaption(PadButton button);
// What a prompt calls a key ("H", "SPACE", "LEFT CLICK").
std::string keyCaption(Key key);

// The key of every action. The arrow keys also move, and Escape, the device's back key, also
// pauses, unless the player gave them to another action. The window's own keys (F1 to F12) and
// Escape cannot be bound: Escape cancels a capture on the controls screen.
class KeyBindings {
 public:
  KeyBindings();

  static Key defaultKey(Action action);
  static bool bindable(Key key);

  Key key(Action action) const { return keys_[static_cast<std::size_t>(action)]; }
  // The action `key` is bound to, if any.
  std::optional<Action> actionOf(Key key) const;
  // Binds `key` to `action`. An action that had the key takes `action`'s old key, so no key
  // does two things and no action is left without one; when that old key cannot be bound
  // (Escape, pause's own), the key stays where it was and nothing changes.
  struct BindResult {
    bool bound = false;
    std::optional<Action> other;  // the action that had the key: swapped, or kept it
  };
  BindResult bind(Action action, Key key);
  void reset() { *this = KeyBindings(); }

  // Every key that triggers `action` right now: the bound one and its fixed alternative.
  template <class F>
  void forEachKey(Action action, F&& f) const {
    f(key(action));
    if (Key alt = alternative(action); alt != Key::Unknown && !actionOf(alt)) f(alt);
  }

 private:
  static Key alternative(Action action);
  std::array<Key, kActionCount> keys_{};
};

}  // namespace wb
