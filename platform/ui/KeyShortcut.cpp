/*
 * Polls its key or action on each update and clicks the button only if it is active, interactable,
 * laid out and the top hit at its own centre; otherwise the press is dropped.
 */
#include "platform/ui/KeyShortcut.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace wb {

void KeyShortcut::Update() {
  bool pressed =
      action == Action::Count ? input().pressedThisFrame(key) : input().actionPressed(action);
  if (!button || !pressed) return;
  if (!button->isActiveAndEnabled() || !button->interactable) return;
  const Vec2 screen = engine().screenSize();
  std::optional<Rect> r = UiLayout::rectOf(button->object(), screen);
  if (!r || UiLayout::hitTest(scene(), screen, r->center()).handler != button) return;
  button->click();
}

}  // namespace wb
