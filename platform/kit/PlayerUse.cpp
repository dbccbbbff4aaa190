#include "platform/kit/PlayerUse.h"

#include "platform/kit/PlayerControls.h"
#include "platform/kit/ShooterKit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/TextLabel.h"

namespace wb {

void PlayerUse::reflect(Reflection& r) {
  WB_FIELD(r, reach);
  WB_REF(r, prompt);
}

SceneObject* PlayerUse::aimedObject() const {
  PhysicsWorld* world = scene().physics();
  if (!world || !aimFrom) return nullptr;
  const SceneObject* self = aimFrom;
  while (self->parent()) self = self->parent();
  // Pick-ups may be triggers, so the player can also walk through them.
  auto hit = world->raycast(aimFrom->position(), aimFrom->forward(), reach, {self, true});
  if (!hit) return nullptr;
  for (SceneObject* o = &hit->collider->object(); o; o = o->parent())
    if (o->tag() == "Usable") return o;
  return nullptr;
}

void PlayerUse::Update() {
  if (!controls) return;
  SceneObject* aimed = aimedObject();
  if (prompt) {
    prompt->object().setActive(aimed != nullptr);
    if (aimed) prompt->text = "USE  [E]";
  }
  // A tap between two frames brings its press and release together; the press goes first.
  if (controls->takeUsePress()) {
    pressedOn_ = aimed;
    pressedAt_ = time().realTime;
  }
  if (controls->takeUseRelease()) {
    bool quick = time().realTime - pressedAt_ <= maxHoldSeconds;
    SceneObject* target = pressedOn_;
    pressedOn_ = nullptr;
    if (target && target == aimed && quick) kitReports(scene()).UsePickup(*target);
  }
}

}  // namespace wb
