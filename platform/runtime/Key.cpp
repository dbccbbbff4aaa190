/*
 * Translates between key values and their text names, in both directions, through one constant
 * table. Both functions scan that table from the start and return the first match, so they can't
 * disagree about a pair. A key or name without an entry falls through to the unknown result. There
 * is no mutable state, so the calls need no set-up or order.
 */
#include "platform/runtime/Key.h"

#include <array>

namespace wb {
namespace {

struct KeyNameEntry {
  Key key;
  const char* name;
};

// Each entry carries its own key, so the order here is free and need not follow the enum. The
// array size is deduced from the list. A key added to the enum needs an entry here too, or keyName
// reports it as "Unknown".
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

// The match is exact and case-sensitive: "escape" finds nothing, and the digit key is "1", not
// "Num1".
Key keyFromName(const std::string& name) {
  for (const auto& e : kKeyNames)
    if (name == e.name) return e.key;
  // The text "Unknown" has no entry either, so it also ends here and still converts back
  // correctly.
  return Key::Unknown;
}

std::string keyName(Key key) {
  for (const auto& e : kKeyNames)
    if (key == e.key) return e.name;
  return "Unknown";
}

}  // namespace wb
