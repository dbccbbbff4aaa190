#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Routine.h"

namespace wb {

class Behaviour;
class SceneObject;
class Slider;

// The one way every screen leaves for another scene, and the one way a menu screen hands over
// to the next. The caller shows its own loading panel first; nothing here hides it, the scene
// change removes it.
struct LoadOptions {
  // Set the game-time scale to 1 before the load starts.
  bool scaleFirst = false;
  // What happens once the load reports done, before the routine ends.
  enum class Done { Nothing, SetScaleOne, WaitOneSecond } done = Done::Nothing;
};

// Starts an asynchronous load of `scene` with activation allowed. In the same frame and then
// once a frame: when the load is done, run the done step and end; otherwise put progress x 100
// on `bar` (when there is one) and wait a frame. A load done at once never writes the bar.
Routine loadWithProgress(Behaviour& owner, std::string scene, Slider* bar,
                         LoadOptions options = {});

// Replaces the current scene at the end of this frame, with no progress shown.
void loadNow(Behaviour& owner, const std::string& scene);

// How long a panel switch waits before it swaps the screens.
struct SwitchWait {
  enum class Kind { GameSeconds, RealSeconds, Until } kind = Kind::GameSeconds;
  double seconds = 0;
  std::function<bool()> condition;

  static SwitchWait gameSeconds(double s) { return {Kind::GameSeconds, s, {}}; }
  static SwitchWait realSeconds(double s) { return {Kind::RealSeconds, s, {}}; }
  static SwitchWait until(std::function<bool()> c) { return {Kind::Until, 0, std::move(c)}; }
};

// One activation change of a panel switch, applied in list order, or a plain step (a store
// write, a flag) run at its place in the list.
struct PanelChange {
  PanelChange(SceneObject* target, bool activate) : object(target), active(activate) {}
  static PanelChange run(std::function<void()> step) {
    PanelChange change(nullptr, false);
    change.step = std::move(step);
    return change;
  }

  SceneObject* object = nullptr;
  bool active = false;
  std::function<void()> step;
};

// Waits, then applies the changes in order: typically the own behaviour object and panel
// off, the next screen's panel and behaviour object on. A zero game-second wait still yields
// one frame. A missing object is logged by the owner's name and skipped.
Routine panelSwitch(Behaviour& owner, SwitchWait wait, std::vector<PanelChange> changes);

}  // namespace wb
