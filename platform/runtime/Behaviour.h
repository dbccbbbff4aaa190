#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

namespace wb {

class Collider;
class InstanceSlotBase;
class SettingsStore;
class Log;
class Random;
class Input;
struct Time;

// A scripted component: Start once before its first Update, Update every frame while active
// and enabled, timed routines and delayed calls by name. A behaviour registers its fields and
// operations under its class's own name, so scenarios, the debug overlay and delayed calls can
// reach them.
class Behaviour : public Component {
 public:
  ~Behaviour() override;
  virtual const char* className() const = 0;
  virtual void reflect(Reflection&) {}

  virtual void Start() {}
  virtual void Update() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Runs the routine at once up to its first wait; it ends when this object is deactivated.
  void startRoutine(Routine routine);
  void stopAllRoutines();
  // Calls the registered operation `operation` after `seconds` of game time.
  void invoke(const std::string& operation, double seconds);
  bool started() const { return started_; }
  // True while this behaviour is the one its class-wide `instance` slot holds.
  bool inInstanceSlot() const;

 protected:
  const Time& time() const;
  SettingsStore& store() const;
  Log& log() const;
  Random& random() const;
  Input& input() const;

 private:
  friend class Scene;
  friend class InstanceSlotBase;
  void afterDeactivate() override;
  void attached() override;
  void detached() override;
  bool started_ = false;
  void leaveInstanceSlot();
  std::size_t index_ = 0;                     // slot in the scene's behaviour list
  InstanceSlotBase* instanceSlot_ = nullptr;  // the slot it was last published in
};

}  // namespace wb
