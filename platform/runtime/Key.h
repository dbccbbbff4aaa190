#pragma once

#include <string>

namespace wb {

// Keyboard keys and mouse buttons the game knows. Append new keys at the end: the store keeps
// key bindings as these numbers.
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

// The highest key number, so a stored number can be checked before it is taken for a key.
inline constexpr int kLastKeyCode = static_cast<int>(Key::MouseRight);

// "Escape", "A", "1", "Space", "MouseLeft"...; Key::Unknown for a name it does not know.
Key keyFromName(const std::string& name);
std::string keyName(Key key);

}  // namespace wb
