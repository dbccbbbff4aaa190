#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/KeyBindings.h"

namespace wb {

class SceneObject;
class TextLabel;

// The controls screen of the menu: one row per action with its key, the controller's fixed
// buttons beside it. A row's press starts a capture: the next key or mouse button becomes the
// action's key (Escape cancels; a key another action has is swapped with it, or refused when
// the swap would move Escape), and the bindings are stored at once. Reset gives back every
// default. The screen is a panel and a script object of its own, opened over the screen it was
// reached from, which it hides and switches off until Back.
class ControlsScreen : public Behaviour {
 public:
  SceneObject* ControlsPanel = nullptr;
  SceneObject* ControlsScript = nullptr;
  // The screen under it, hidden while it is up.
  SceneObject* returnPanel = nullptr;
  SceneObject* returnScript = nullptr;
  std::vector<TextLabel*> keyTexts;  // by action
  TextLabel* statusText = nullptr;
  SceneObject* captureOverlay = nullptr;
  TextLabel* captureText = nullptr;
  std::string capturing;  // the action whose key is awaited, "" for none

  const char* className() const override { return "ControlsScreen"; }
  void reflect(Reflection& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void Open();
  void Capture(const std::string& actionName);
  // A key or mouse button for the action being captured (the capture overlay's click).
  void CaptureKey(Key key);
  void ResetDefaults();
  void BackButton();
  // Whether this frame's back key belongs to a capture (awaited, or cancelled by it), so that
  // whatever else takes the back key leaves the screen up.
  bool capturesBackKey() const;

 private:
  void refresh();
  void endCapture(const std::string& status);
  Action captureAction() const;
  std::int64_t cancelledOnFrame_ = -1;
};

}  // namespace wb
