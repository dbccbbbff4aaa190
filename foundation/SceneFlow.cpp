/*
 * Runs scene loads and panel changes as routines that give up control while they wait. Both
 * routines take their strings and lists by value, because the caller's own may be gone when they
 * resume. The owner, the bar and the panels are held by reference or pointer and must outlive the
 * waits.
 */
#include "foundation/SceneFlow.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Slider.h"

namespace wb {

Routine loadWithProgress(Behaviour& owner, std::string scene, Slider* bar, LoadOptions options) {
  Engine& engine = owner.engine();
  if (options.scaleFirst) engine.setTimeScale(1);
  std::shared_ptr<AsyncLoad> load = engine.loadSceneAsync(scene);
  load->allowSceneActivation = true;
  for (;;) {
    if (load->isDone) {
      if (options.done == LoadOptions::Done::SetScaleOne) engine.setTimeScale(1);
      if (options.done == LoadOptions::Done::WaitOneSecond) co_await WaitSeconds{1};
      co_return;
    }
    if (bar) bar->setValue(load->progress * 100);
    co_await NextFrame{};
  }
}

void loadNow(Behaviour& owner, const std::string& scene) {
  owner.engine().loadScene(scene);
}

Routine panelSwitch(Behaviour& owner, SwitchWait wait, std::vector<PanelChange> changes) {
  switch (wait.kind) {
    case SwitchWait::Kind::GameSeconds:
      co_await WaitSeconds{wait.seconds};
      break;
    case SwitchWait::Kind::RealSeconds:
      co_await WaitRealSeconds{wait.seconds};
      break;
    case SwitchWait::Kind::Until:
      co_await WaitUntil{wait.condition};
      break;
  }
  for (const PanelChange& change : changes) {
    // Tested before the object: an entry made by PanelChange::run has a null object and would
    // otherwise be logged as missing and its step never run.
    if (change.step) {
      change.step();
      continue;
    }
    if (!change.object) {
      owner.engine().log().line(std::string(owner.className()) +
                                ": panel switch names a missing object");
      continue;
    }
    change.object->setActive(change.active);
  }
}

}  // namespace wb
