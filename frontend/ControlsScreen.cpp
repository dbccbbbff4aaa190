/*
 * Rebinds actions to keys through a small capture state held in `capturing`. Capture() names the
 * action and raises the overlay; Update() then watches for Escape or a pressed key and passes the
 * key to CaptureKey(), which binds it and saves. endCapture() closes the overlay, reports the
 * outcome and redraws the key labels. A key that cannot be bound leaves the capture running.
 */
#include "frontend/ControlsScreen.h"

#include "foundation/AudioScript.h"
#include "foundation/KeyBindingSettings.h"
#include "foundation/SceneChecks.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/TextLabel.h"

namespace wb {
void ControlsScreen::reflect(Reflection& r) {
  WB_REF(r, ControlsPanel);
  WB_REF(r, ControlsScript);
  WB_REF(r, returnPanel);
  WB_REF(r, returnScript);
  WB_REFS(r, keyTexts);
  WB_REF(r, statusText);
  WB_REF(r, captureOverlay);
  WB_REF(r, captureText);
  WB_FIELD(r, capturing);
  WB_OP(r, Open);
  WB_OP_TEXT(r, Capture);
  WB_OP(r, ResetDefaults);
  WB_OP(r, BackButton);
}

void ControlsScreen::Awake() {
  // Over a paused level's settings there is no script to switch off.
  reportUnsetReferences(*this, {"returnScript"});
}

void ControlsScreen::OnEnable() {
  refresh();
  if (statusText) statusText->text = "";
}

// Drops a capture in progress; otherwise it would still claim the back key and take a key press
// when the screen returns.
void ControlsScreen::OnDisable() {
  capturing.clear();
  setActiveIfSet(captureOverlay, false);
}

void ControlsScreen::Open() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(returnPanel, false);
  setActiveIfSet(returnScript, false);
  setActiveIfSet(ControlsPanel, true);
  setActiveIfSet(ControlsScript, true);
}

void ControlsScreen::BackButton() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  setActiveIfSet(ControlsPanel, false);
  setActiveIfSet(ControlsScript, false);
  setActiveIfSet(returnPanel, true);
  setActiveIfSet(returnScript, true);
}

// Action::Count stands for "no action", which is also what an empty `capturing` yields.
Action ControlsScreen::captureAction() const {
  return actionFromName(capturing).value_or(Action::Count);
}

// Cancelling clears `capturing` at once, so code running later in that frame would take the same
// Escape as its own. With a cancel on frame 500 this stays true through frame 500 and is false on
// 501.
bool ControlsScreen::capturesBackKey() const {
  return !capturing.empty() || cancelledOnFrame_ == time().frameCount;
}

void ControlsScreen::Capture(const std::string& name) {
  const Action action = actionFromName(name).value_or(Action::Count);
  // Refused before `capturing` changes, so an unknown name leaves a running capture as it was.
  if (action == Action::Count) {
    log().line("ControlsScreen: no action \"" + name + "\"");
    return;
  }
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  capturing = name;
  if (captureText)
    captureText->text =
        "PRESS A KEY OR MOUSE BUTTON FOR " + actionCaption(action) + "\nESCAPE CANCELS";
  setActiveIfSet(captureOverlay, true);
}

void ControlsScreen::Update() {
  if (captureAction() == Action::Count) return;
  // Tested before the scan, which would otherwise offer Escape for binding.
  if (input().pressedThisFrame(Key::Escape)) {
    cancelledOnFrame_ = time().frameCount;
    endCapture("NOTHING CHANGED");
    return;
  }
  // Starts at 1 because a stored 0 means the default key. When several keys go down in one frame
  // the lowest code wins.
  for (int code = 1; code <= kLastKeyCode; ++code) {
    if (!input().pressedThisFrame(static_cast<Key>(code))) continue;
    CaptureKey(static_cast<Key>(code));
    return;
  }
}

void ControlsScreen::CaptureKey(Key key) {
  const Action action = captureAction();
  // The overlay's click can come after Update() has ended the capture; it then does nothing.
  if (action == Action::Count) return;
  KeyBindings& bindings = input().bindings();
  if (!KeyBindings::bindable(key)) {
    if (statusText) statusText->text = keyCaption(key) + " BELONGS TO THE WINDOW; PICK ANOTHER";
    return;
  }
  // Read before bind(), which may swap. If the action had F and takes G from another, that other
  // one now has F, and the status reports it.
  const Key before = bindings.key(action);
  const KeyBindings::BindResult result = bindings.bind(action, key);
  if (!result.bound) {
    endCapture(keyCaption(key) + " IS TAKEN BY " + actionCaption(*result.other) +
               "; NOTHING CHANGED");
    return;
  }
  saveKeyBindings(engine());
  std::string status = actionCaption(action) + ": " + keyCaption(key);
  if (result.other)
    status += "   (" + actionCaption(*result.other) + " TOOK " + keyCaption(before) + ")";
  endCapture(status);
}

void ControlsScreen::ResetDefaults() {
  AudioScript::Play(log(), &AudioScript::PlayClickSound);
  input().bindings().reset();
  saveKeyBindings(engine());
  // Also ends a capture that was under way.
  endCapture("EVERY KEY IS BACK TO ITS DEFAULT");
}

void ControlsScreen::endCapture(const std::string& status) {
  capturing.clear();
  setActiveIfSet(captureOverlay, false);
  if (statusText) statusText->text = status;
  // Rereads all rows, since a swap changes two.
  refresh();
}

// Row i shows the action numbered i, so the labels must be listed in Action order.
void ControlsScreen::refresh() {
  for (std::size_t i = 0; i < keyTexts.size() && i < kActionCount; ++i)
    if (keyTexts[i]) keyTexts[i]->text = keyCaption(input().bindings().key(static_cast<Action>(i)));
}

}  // namespace wb
