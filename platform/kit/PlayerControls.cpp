#include "platform/kit/PlayerControls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiLayout.h"

namespace wb {

void PlayerControls::reflect(Reflection& r) {
  WB_FIELD(r, mouseSensitivity);
  WB_FIELD(r, touchSensitivity);
  WB_FIELD(r, mouseLookScale);
  WB_FIELD(r, touchLookScale);
  WB_FIELD(r, gamepadLookScale);
  WB_FIELD(r, invertY);
  WB_FIELD(r, padLookSpeed);
  WB_FIELD(r, inputEnabled);
  r.field("mouseTaken", mouseTaken_);
  // A read-out: the next Update applies the cursor rule again.
  r.field("cursorLocked", locked_);
}

void PlayerControls::Start() {
  // Applied by the first Update, which runs after every Start: a panel that a scene's Start
  // hides is no modal screen.
  mouseTaken_ = lockCursorOnStart;
}

void PlayerControls::Update() {
  bool clicked = std::exchange(padClick_, false) || input().pressedThisFrame(Key::MouseLeft);
  followCursorRule(input().actionPressed(Action::FreeMouse), clicked);
  if (inputEnabled && !modalUp_) input().claimPadForPlay();
}

void PlayerControls::followCursorRule(bool tab, bool clicked) {
  bool modal = modalScreenUp();
  if (modal != modalUp_) {
    // A modal screen borrows the mouse: closing it (Resume, say) hands it back to play if play
    // had it when the screen came up.
    if (modal) retakeAfterModal_ = locked_;
    modalUp_ = modal;
    if (!modal && retakeAfterModal_) mouseTaken_ = true;
  }
  if (modal)
    mouseTaken_ = false;
  else if (tab)
    mouseTaken_ = !locked_;
  else if (clicked)
    mouseTaken_ = true;
  applyCursor(mouseTaken_);
}

void PlayerControls::OnDisable() {
  // A player switched off (dead, scene left) must not keep the mouse from the screens after it.
  if (locked_) applyCursor(false);
  mouseTaken_ = modalUp_ = retakeAfterModal_ = false;
}

void PlayerControls::applyCursor(bool lock) {
  locked_ = lock;
  input().setCursorLocked(lock);
  input().setCursorVisible(!lock);
}

bool PlayerControls::modalScreenUp() const {
  Vec2 screen = engine().screenSize();
  UiHit hit = UiLayout::hitTest(scene(), screen, screen * 0.5f);
  for (SceneObject* o = hit.target; o; o = o->parent())
    if (o == controlsPanel) return false;
  return hit.target != nullptr;
}

Vec2 PlayerControls::move() const {
  if (!inputEnabled) return {};
  const Input& in = input();
  Vec2 keys{0, 0};
  if (in.actionHeld(Action::MoveForward)) keys.y += 1;
  if (in.actionHeld(Action::MoveBack)) keys.y -= 1;
  if (in.actionHeld(Action::MoveRight)) keys.x += 1;
  if (in.actionHeld(Action::MoveLeft)) keys.x -= 1;
  Vec2 m = keys + joystickVector_ + in.pad().leftStick();
  float len = m.length();
  return len > 1 ? m * (1 / len) : m;
}

bool PlayerControls::sprinting() const {
  return inputEnabled && input().actionHeld(Action::Sprint);
}

bool PlayerControls::mouseFires() const {
  // The click that takes the mouse (made with the cursor free) is no shot, nor is holding it.
  return !input().pressedWithCursorFree(input().bindings().key(Action::Fire));
}

bool PlayerControls::fireHeld() const {
  return inputEnabled && (touchFire_ || (input().actionHeld(Action::Fire) && mouseFires()));
}

bool PlayerControls::takeFirePress() {
  bool p = firePress_ || (input().actionPressed(Action::Fire) && mouseFires());
  firePress_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeJump() {
  bool p = jump_ || input().actionPressed(Action::Jump);
  jump_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeReload() {
  bool p = reload_ || input().actionPressed(Action::Reload);
  reload_ = false;
  return inputEnabled && p;
}

int PlayerControls::takeSwitch() {
  bool next = std::exchange(switch_, false) || input().actionPressed(Action::NextWeapon);
  if (!inputEnabled) return 0;
  if (next) return 1;
  return input().pad().pressedThisFrame(PadButton::LeftShoulder) ? -1 : 0;
}

int PlayerControls::takeSelect() {
  if (!inputEnabled) return -1;
  for (int i = 0; i < 7; ++i)
    if (input().actionPressed(static_cast<Action>(static_cast<int>(Action::Weapon1) + i))) return i;
  return -1;
}

bool PlayerControls::useHeld() const {
  return inputEnabled && (touchUse_ || input().actionHeld(Action::Use));
}

bool PlayerControls::takeUsePress() {
  bool p = usePress_ || input().actionPressed(Action::Use);
  usePress_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeUseRelease() {
  bool p = useRelease_ || input().actionReleased(Action::Use);
  useRelease_ = false;
  return inputEnabled && p;
}

Vec2 PlayerControls::takeLook() {
  const Vec2 touch = touchLook_ * (touchSensitivity * touchLookScale);
  Vec2 mouse = mouseDragLook_ * (touchSensitivity * touchLookScale);
  const Vec2 pad = padLook_ * gamepadLookScale + stickLook();
  touchLook_ = mouseDragLook_ = padLook_ = {};
  // A finger also drives the pointer axes; on a touch screen only the look pad turns the view.
  if (input().cursorLocked() && input().touches().empty())
    mouse = mouse + Vec2{input().axis("Mouse X"), input().axis("Mouse Y")} *
                        (mouseSensitivity * mouseLookScale);
  const float t = touch.length(), m = mouse.length(), p = pad.length();
  if (!inputEnabled || std::max({t, m, p}) <= 0) {
    lookDevice_ = LookDevice::None;
    return {};
  }
  lookDevice_ = m >= t && m >= p ? LookDevice::Mouse : t >= p ? LookDevice::Touch : LookDevice::Pad;
  Vec2 look = touch + mouse + pad;
  if (invertY) look.y = -look.y;
  return look;
}

Vec2 PlayerControls::stickLook() const {
  // The dead zone is cut out already; the power curve keeps small pushes fine for aiming and a
  // full push a fast turn.
  Vec2 stick = input().pad().rightStick();
  float len = stick.length();
  if (len <= 0) return {};
  float curved = std::pow(len, padLookExponent);
  float degrees = padLookSpeed * gamepadLookScale * static_cast<float>(time().deltaTime);
  return stick * (curved / len * degrees);
}

void PlayerControls::joystickDown(Vec2 p) {
  joystickActive_ = true;
  joystickOrigin_ = p;
  joystickVector_ = {};
}

void PlayerControls::joystickDrag(Vec2 p) {
  if (!joystickActive_) return;
  Vec2 d = (p - joystickOrigin_) * (1 / std::max(1.0f, joystickRadius));
  d.y = -d.y;  // screen y grows downward; pushing up walks forward
  float len = d.length();
  joystickVector_ = len > 1 ? d * (1 / len) : d;
}

void PlayerControls::joystickUp() {
  joystickActive_ = false;
  joystickVector_ = {};
}

void PlayerControls::lookDrag(Vec2 delta, LookDevice device) {
  // Dragging up looks up, as the mouse does.
  Vec2& sum = device == LookDevice::Mouse ? mouseDragLook_ : touchLook_;
  sum = sum + Vec2{delta.x, -delta.y};
}

void PlayerControls::setFireHeld(bool held) {
  if (held && !touchFire_) firePress_ = true;
  touchFire_ = held;
}

void PlayerControls::setUseHeld(bool held) {
  if (held && !touchUse_) usePress_ = true;
  if (!held && touchUse_) useRelease_ = true;
  touchUse_ = held;
}

void PlayerControls::padReleased() {
  if (input().touches().empty()) padClick_ = true;
}

void PlayerControls::releaseAll() {
  joystickUp();
  touchLook_ = mouseDragLook_ = padLook_ = {};
  touchFire_ = firePress_ = jump_ = reload_ = switch_ = false;
  touchUse_ = usePress_ = useRelease_ = false;
}

}  // namespace wb
