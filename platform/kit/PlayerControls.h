#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Math.h"

namespace wb {

class SceneObject;

// What turned the view: aim assist helps a thumb or a stick, never a mouse.
enum class LookDevice { None, Mouse, Touch, Pad };

// The player's intent for this frame, gathered from the keyboard and mouse through the key
// bindings (by default WASD or arrows, Shift sprint, Space jump, R reload, E use, 1 to 7
// weapons, left button fire, mouse look while the cursor is locked; Tab frees or locks the
// cursor), from a controller (left stick move, right stick look, its buttons for the same
// actions; see KeyBindings) and from the on-screen controls (a
// joystick on the left half, look by dragging on the right half, Fire, Reload, Jump, Switch and
// Use buttons), which call the touch entry points below. One-shot presses are taken by the one
// behaviour that acts on them, so a press acts once. Look is in degrees (yaw, pitch up).
//
// It also owns the system cursor while it is active. The cursor is free and shown whenever a
// modal screen (a dialog, the pause panel, the results, the loading panel) lies over the
// screen centre, that is whenever the UI raycast there lands on anything but the player's own
// controls; otherwise it is locked and hidden once the player has taken the mouse: on Start,
// by a click into the world, or by Tab. A modal screen frees the mouse while it is up; when it
// closes, play takes the mouse again if it had it when the screen came up (so Resume goes
// straight back to mouse look), else the player takes it with a click or Tab. Tab never locks
// over a modal screen. The click that takes the mouse never fires: the mouse button fires only
// for presses made with the cursor locked.
class PlayerControls : public Behaviour {
 public:
  const char* className() const override { return "PlayerControls"; }
  void reflect(Reflection& r) override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  float mouseSensitivity = 0.12f;  // degrees per mouse unit
  float touchSensitivity = 0.18f;  // degrees per screen pixel
  // The player's own factors over the tuned sensitivities, one per device (a gamepad's stick
  // look reads gamepadLookScale), and the inverted vertical look.
  float mouseLookScale = 1;
  float touchLookScale = 1;
  float gamepadLookScale = 1;
  bool invertY = false;
  float joystickRadius = 110;  // screen pixels for a full push
  // Controller look: degrees a second at a full push of the right stick (times
  // gamepadLookScale), on a power curve so small pushes aim finely.
  float padLookSpeed = 160;
  float padLookExponent = 2;
  bool lockCursorOnStart = true;
  bool inputEnabled = true;
  // The on-screen controls (set by buildPlayerControls): a raycast that lands in them is play,
  // not a modal screen.
  SceneObject* controlsPanel = nullptr;

  // Walk direction: x right, y forward, length at most 1.
  Vec2 move() const;
  bool sprinting() const;
  bool fireHeld() const;
  bool takeFirePress();
  bool takeJump();
  bool takeReload();
  // 1 for the next weapon, -1 for the one before (the controller's left shoulder), 0 for none.
  int takeSwitch();
  // Weapon slot 0 to 6 asked for by the number keys, or -1.
  int takeSelect();
  bool useHeld() const;
  bool takeUsePress();
  bool takeUseRelease();
  Vec2 takeLook();
  // The device behind most of the turn the last takeLook returned (None when it was still).
  LookDevice lookDevice() const { return lookDevice_; }

  // On-screen controls.
  void joystickDown(Vec2 screenPoint);
  void joystickDrag(Vec2 screenPoint);
  void joystickUp();
  // A drag on the look pad; a mouse drags it too while the cursor is free.
  void lookDrag(Vec2 screenDelta, LookDevice device = LookDevice::Touch);
  // Pad look handed in from outside the input (a test, a replay), already in degrees for this
  // frame (yaw right, pitch up); the controller's own right stick is read in takeLook.
  void padLook(Vec2 degrees) { padLook_ = padLook_ + degrees; }
  void setFireHeld(bool held);
  void pressJump() { jump_ = true; }
  void pressReload() { reload_ = true; }
  void pressSwitch() { switch_ = true; }
  void setUseHeld(bool held);
  // A release on the look or move pad. With no finger on the screen it was the mouse: a click
  // into the world, which takes the mouse.
  void padReleased();
  void releaseAll();

  // True when the UI raycast at the screen centre lands on something other than the controls.
  bool modalScreenUp() const;
  // Whether a modal screen lay over the view at this behaviour's last Update.
  bool modalUp() const { return modalUp_; }

 private:
  Vec2 joystickOrigin_, joystickVector_;
  bool joystickActive_ = false;
  Vec2 touchLook_, mouseDragLook_, padLook_;
  LookDevice lookDevice_ = LookDevice::None;
  bool touchFire_ = false, firePress_ = false;
  bool jump_ = false, reload_ = false, switch_ = false;
  bool touchUse_ = false, usePress_ = false, useRelease_ = false;
  bool mouseTaken_ = false;  // the player wants the mouse for play
  bool padClick_ = false;    // a mouse click on a pad since the last Update
  bool locked_ = false;      // what this behaviour last applied to the cursor
  bool modalUp_ = false;     // a modal screen lay over the centre at the last Update
  bool retakeAfterModal_ = false;
  bool mouseFires() const;
  Vec2 stickLook() const;
  void followCursorRule(bool tabPressed, bool clickedIntoWorld);
  void applyCursor(bool lock);
};

}  // namespace wb
