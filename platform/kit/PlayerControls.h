#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

// The player's intent for this frame, gathered from the keyboard and mouse (WASD or arrows,
// Shift sprint, Space jump, R reload, E use, 1 to 7 weapons, left button fire, mouse look while
// the cursor is locked; Tab frees or locks the cursor) and from the on-screen controls (a
// joystick on the left half, look by dragging on the right half, Fire, Reload, Jump, Switch and
// Use buttons), which call the touch entry points below. One-shot presses are taken by the one
// behaviour that acts on them, so a press acts once. Look is in degrees (yaw, pitch up).
class PlayerControls : public Behaviour {
 public:
  const char* className() const override { return "PlayerControls"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;

  float mouseSensitivity = 0.12f;  // degrees per mouse unit
  float touchSensitivity = 0.18f;  // degrees per screen pixel
  float joystickRadius = 110;      // screen pixels for a full push
  bool lockCursorOnStart = true;
  bool inputEnabled = true;

  // Walk direction: x right, y forward, length at most 1.
  Vec2 move() const;
  bool sprinting() const;
  bool fireHeld() const;
  bool takeFirePress();
  bool takeJump();
  bool takeReload();
  bool takeSwitch();
  // Weapon slot 0 to 6 asked for by the number keys, or -1.
  int takeSelect();
  bool useHeld() const;
  bool takeUsePress();
  bool takeUseRelease();
  Vec2 takeLook();

  // On-screen controls.
  void joystickDown(Vec2 screenPoint);
  void joystickDrag(Vec2 screenPoint);
  void joystickUp();
  void lookDrag(Vec2 screenDelta);
  void setFireHeld(bool held);
  void pressJump() { jump_ = true; }
  void pressReload() { reload_ = true; }
  void pressSwitch() { switch_ = true; }
  void setUseHeld(bool held);
  void releaseAll();

 private:
  Vec2 joystickOrigin_, joystickVector_;
  bool joystickActive_ = false;
  Vec2 touchLook_;
  bool touchFire_ = false, firePress_ = false;
  bool jump_ = false, reload_ = false, switch_ = false;
  bool touchUse_ = false, usePress_ = false, useRelease_ = false;
};

}  // namespace wb
