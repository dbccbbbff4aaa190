#include "platform/kit/PlayerControls.h"

#include <algorithm>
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
  followCursorRule(input().pressedThisFrame(Key::Tab), clicked);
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
  if (in.held(Key::W) || in.held(Key::Up)) keys.y += 1;
  if (in.held(Key::S) || in.held(Key::Down)) keys.y -= 1;
  if (in.held(Key::D) || in.held(Key::Right)) keys.x += 1;
  if (in.held(Key::A) || in.held(Key::Left)) keys.x -= 1;
  Vec2 m = keys + joystickVector_;
  float len = m.length();
  return len > 1 ? m * (1 / len) : m;
}

bool PlayerControls::sprinting() const {
  return inputEnabled && input().held(Key::LeftShift);
}

bool PlayerControls::mouseFires() const {
  // The click that takes the mouse (made with the cursor free) is no shot, nor is holding it.
  return !input().pressedWithCursorFree(Key::MouseLeft);
}

bool PlayerControls::fireHeld() const {
  return inputEnabled && (touchFire_ || (input().held(Key::MouseLeft) && mouseFires()));
}

bool PlayerControls::takeFirePress() {
  bool p = firePress_ || (input().pressedThisFrame(Key::MouseLeft) && mouseFires());
  firePress_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeJump() {
  bool p = jump_ || input().pressedThisFrame(Key::Space);
  jump_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeReload() {
  bool p = reload_ || input().pressedThisFrame(Key::R);
  reload_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeSwitch() {
  bool p = switch_ || input().pressedThisFrame(Key::Q);
  switch_ = false;
  return inputEnabled && p;
}

int PlayerControls::takeSelect() {
  if (!inputEnabled) return -1;
  constexpr Key kSlots[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                            Key::Num5, Key::Num6, Key::Num7};
  for (int i = 0; i < 7; ++i)
    if (input().pressedThisFrame(kSlots[i])) return i;
  return -1;
}

bool PlayerControls::useHeld() const {
  return inputEnabled && (touchUse_ || input().held(Key::E));
}

bool PlayerControls::takeUsePress() {
  bool p = usePress_ || input().pressedThisFrame(Key::E);
  usePress_ = false;
  return inputEnabled && p;
}

bool PlayerControls::takeUseRelease() {
  bool p = useRelease_ || input().releasedThisFrame(Key::E);
  useRelease_ = false;
  return inputEnabled && p;
}

Vec2 PlayerControls::takeLook() {
  const Vec2 touch = touchLook_ * (touchSensitivity * touchLookScale);
  Vec2 mouse = mouseDragLook_ * (touchSensitivity * touchLookScale);
  const Vec2 pad = padLook_ * gamepadLookScale;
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
