/*
 * Ties a behaviour to its scene's routine scheduler and behaviour list, and to the engine's
 * services. Both are reached through the owning object, so these calls need a behaviour already
 * added to one.
 */
#include "platform/runtime/Behaviour.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/InstanceSlot.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

// Touches only the instance slot, not the scene. After detached() it does nothing, as the slot
// pointer is already null.
Behaviour::~Behaviour() {
  leaveInstanceSlot();
}

bool Behaviour::inInstanceSlot() const {
  return instanceSlot_ && instanceSlot_->holds(this);
}

void Behaviour::leaveInstanceSlot() {
  if (instanceSlot_) instanceSlot_->clearIfHeld(this);
  instanceSlot_ = nullptr;
}

void Behaviour::startRoutine(Routine routine) {
  scene().routines().start(*this, std::move(routine));
}
void Behaviour::stopAllRoutines() {
  scene().routines().cancel(*this);
}
void Behaviour::invoke(const std::string& operation, double seconds) {
  scene().routines().invoke(*this, operation, seconds);
}

// Delayed calls from invoke() are not cancelled here; only detached() drops them.
void Behaviour::afterDeactivate() {
  stopAllRoutines();
}
void Behaviour::attached() {
  scene().addBehaviour(*this);
}
// Clears what refers to this behaviour, its routines and delayed calls included, before it leaves
// the scene's list.
void Behaviour::detached() {
  leaveInstanceSlot();
  scene().routines().cancel(*this);
  scene().routines().cancelDelayedCalls(*this);
  scene().removeBehaviour(*this);
}

const Time& Behaviour::time() const {
  return engine().time();
}
SettingsStore& Behaviour::store() const {
  return engine().store();
}
Log& Behaviour::log() const {
  return engine().log();
}
Random& Behaviour::random() const {
  return engine().random();
}
Input& Behaviour::input() const {
  return engine().input();
}

}  // namespace wb
