/*
 * One constant table, indexed by action, supplies the names, captions, default keys and controller
 * buttons, and the free functions read it directly. A KeyBindings object starts with a copy of the
 * table's keys and changes only that copy. The defaults are all different, and bind either takes a
 * free key or swaps two, so no two actions ever share a key. The searches by key or by name
 * therefore have at most one match.
 */
#include "platform/runtime/KeyBindings.h"

#include <cctype>

namespace wb {
namespace {

// A row does not say which action it belongs to, so its position must follow the enum's order. An
// action added to the enum without a row would leave null names at the end of the table, and the
// build would still pass.
struct ActionInfo {
  const char* name;
  const char* caption;
  Key key;
  PadButton pad;
};

// Indexed by Action.
constexpr std::array<ActionInfo, kActionCount> kActions{{
    {"MoveForward", "MOVE FORWARD", Key::W, PadButton::Count},
    {"MoveBack", "MOVE BACK", Key::S, PadButton::Count},
    {"MoveLeft", "MOVE LEFT", Key::A, PadButton::Count},
    {"MoveRight", "MOVE RIGHT", Key::D, PadButton::Count},
    {"Fire", "FIRE", Key::MouseLeft, PadButton::RightTrigger},
    {"Reload", "RELOAD", Key::R, PadButton::X},
    {"Heal", "HEAL", Key::H, PadButton::B},
    {"Weapon1", "WEAPON 1", Key::Num1, PadButton::Count},
    {"Weapon2", "WEAPON 2", Key::Num2, PadButton::Count},
    {"Weapon3", "WEAPON 3", Key::Num3, PadButton::Count},
    {"Weapon4", "WEAPON 4", Key::Num4, PadButton::Count},
    {"Weapon5", "WEAPON 5", Key::Num5, PadButton::Count},
    {"Weapon6", "WEAPON 6", Key::Num6, PadButton::Count},
    {"Weapon7", "WEAPON 7", Key::Num7, PadButton::Count},
    {"NextWeapon", "NEXT WEAPON", Key::Q, PadButton::RightShoulder},
    {"Use", "USE / PICK UP", Key::E, PadButton::Y},
    {"Jump", "JUMP / BRAKE", Key::Space, PadButton::A},
    {"Sprint", "SPRINT", Key::LeftShift, PadButton::LeftStick},
    {"FreeMouse", "FREE THE MOUSE", Key::Tab, PadButton::Count},
    {"Pause", "PAUSE", Key::Escape, PadButton::Start},
}};

// Action::Count would index one past the table, so callers test for it first.
const ActionInfo& info(Action a) {
  return kActions[static_cast<std::size_t>(a)];
}

}  // namespace

std::string actionName(Action action) {
  return action == Action::Count ? "Unknown" : info(action).name;
}

// The match is exact, including case. "Unknown", which actionName gives for Count, is in no row
// and so yields nullopt.
std::optional<Action> actionFromName(const std::string& name) {
  for (std::size_t i = 0; i < kActionCount; ++i)
    if (name == kActions[i].name) return static_cast<Action>(i);
  return std::nullopt;
}

std::string actionCaption(Action action) {
  return action == Action::Count ? "" : info(action).caption;
}

PadButton padButtonFor(Action action) {
  return action == Action::Count ? PadButton::Count : info(action).pad;
}

std::string padButtonCaption(PadButton button) {
  switch (button) {
    case PadButton::LeftShoulder:
      return "LB";
    case PadButton::RightShoulder:
      return "RB";
    case PadButton::LeftTrigger:
      return "LT";
    case PadButton::RightTrigger:
      return "RT";
    case PadButton::LeftStick:
      return "L3";
    case PadButton::RightStick:
      return "R3";
    default:
      break;
  }
  std::string s = padButtonName(button);
  // toupper is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string keyCaption(Key key) {
  switch (key) {
    case Key::MouseLeft:
      return "LEFT CLICK";
    case Key::MouseRight:
      return "RIGHT CLICK";
    case Key::LeftShift:
      return "SHIFT";
    case Key::LeftControl:
      return "CTRL";
    default:
      break;
  }
  std::string s = keyName(key);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

KeyBindings::KeyBindings() {
  for (std::size_t i = 0; i < kActionCount; ++i) keys_[i] = kActions[i].key;
}

Key KeyBindings::defaultKey(Action action) {
  return action == Action::Count ? Key::Unknown : info(action).key;
}

bool KeyBindings::bindable(Key key) {
  if (key == Key::Unknown || key == Key::Escape) return false;
  // This needs F1 to F12 to be consecutive in Key.
  return key < Key::F1 || key > Key::F12;
}

std::optional<Action> KeyBindings::actionOf(Key key) const {
  for (std::size_t i = 0; i < kActionCount; ++i)
    if (keys_[i] == key) return static_cast<Action>(i);
  return std::nullopt;
}

// From the defaults, binding Fire to R gives Reload the left mouse button and returns {true,
// Reload}. Binding Pause to H returns {false, Heal}, because Heal could not take Escape in
// exchange.
KeyBindings::BindResult KeyBindings::bind(Action action, Key key) {
  if (action == Action::Count || !bindable(key)) return {};
  Key& mine = keys_[static_cast<std::size_t>(action)];
  std::optional<Action> other = actionOf(key);
  if (other == action) return {true, std::nullopt};
  if (other) {
    if (!bindable(mine)) return {false, other};
    // `mine` refers into keys_, so the old key must be handed over before it is overwritten below.
    keys_[static_cast<std::size_t>(*other)] = mine;
  }
  mine = key;
  return {true, other};
}

// While Pause still has its default Escape, forEachKey finds that key bound and skips the
// alternative, so it is not reported twice.
Key KeyBindings::alternative(Action action) {
  switch (action) {
    case Action::MoveForward:
      return Key::Up;
    case Action::MoveBack:
      return Key::Down;
    case Action::MoveLeft:
      return Key::Left;
    case Action::MoveRight:
      return Key::Right;
    case Action::Pause:
      return Key::Escape;
    default:
      return Key::Unknown;
  }
}

}  // namespace wb
