#pragma once

#include <optional>
#include <vector>

#include "platform/runtime/ClassWide.h"
#include "platform/runtime/Math.h"
#include "platform/ui/UiLayout.h"

namespace wb {

class Engine;
class Component;

// Menus by controller: the D-pad or the left stick moves a focus between the controls a tap
// could reach right now (so a dialog's buttons before those of the screen under it), A clicks
// the focused button, B presses the screen's own Back, Close or No button, or taps Escape
// where it has none. On a slider, left and right change its value. The focus starts on the
// control marked DefaultFocus, else on the largest (the screen's main button), the first of
// equals. It shows only while the controller was the last
// device used, and rests while play has the controller (Input::claimPadForPlay).
class MenuFocus {
 public:
  // Seconds a held direction waits before it repeats, and then between repeats (real time).
  static constexpr double kRepeatDelay = 0.4, kRepeatInterval = 0.15;
  // How far a push of the left stick counts as a direction.
  static constexpr float kStickPush = 0.5f;
  // A slider moves this share of its range per step.
  static constexpr float kSliderStep = 0.05f;

  // Once a frame, before the behaviours' Update.
  void update(Engine& engine);
  // The control the focus is on, or null.
  SceneObject* focused() const { return focus_.get(); }
  // The focused control when the focus is drawn: the controller was used last and play does
  // not have it.
  SceneObject* shown(Engine& engine) const;

  // The controls a tap could reach now, in draw order.
  static std::vector<UiElement> reachable(const Scene& scene, Vec2 screen);
  // The nearest of `candidates` from `from` in `direction` (screen pixels, y down), if any.
  static std::optional<std::size_t> nearest(const std::vector<UiElement>& candidates, Rect from,
                                            Vec2 direction);

 private:
  void move(Engine& engine, const std::vector<UiElement>& controls, Vec2 direction);
  bool press(Engine& engine, const std::vector<UiElement>& controls);
  bool back(Engine& engine, const std::vector<UiElement>& controls);

  ObjectSlot focus_;
  Vec2 heldDirection_;
  double repeatAt_ = 0;
  bool active_ = false;
};

}  // namespace wb
