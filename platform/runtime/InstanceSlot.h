#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Log.h"

namespace wb {

// The untyped part of a class-wide `instance` slot: which behaviour it holds. A behaviour
// remembers the slot it was published in and empties it when it is destroyed, so a slot never
// points into a scene that is gone.
class InstanceSlotBase {
 public:
  InstanceSlotBase() = default;
  InstanceSlotBase(const InstanceSlotBase&) = delete;
  InstanceSlotBase& operator=(const InstanceSlotBase&) = delete;

  bool holds(const Behaviour* b) const { return held_ != nullptr && held_ == b; }
  bool empty() const { return held_ == nullptr; }
  explicit operator bool() const { return held_ != nullptr; }

 protected:
  Behaviour* held() const { return held_; }
  void publish(Behaviour* b) {
    held_ = b;
    if (b) b->instanceSlot_ = this;
  }
  void clearIfHeld(const Behaviour* b) {
    if (holds(b)) held_ = nullptr;
  }

 private:
  friend class Behaviour;
  Behaviour* held_ = nullptr;
};

// A class-wide `instance` slot (the other class-wide slots are in ClassWide.h): a non-owning
// pointer to the live behaviour of a kind. The behaviour sets it when it is created
// (constructor or Awake); the next instance created overwrites it; destroying the held behaviour
// (with its scene) empties it. A call through an empty slot is a logged no-op:
//
//   static inline InstanceSlot<LevelManagerScript> instance;
//   LevelManagerScript::instance.call(log(), "Kill", [](LevelManagerScript& m) { m.onKill(); });
template <class T>
class InstanceSlot : public InstanceSlotBase {
 public:
  T* get() const { return static_cast<T*>(held()); }
  T* operator->() const { return get(); }
  void set(T* t) { publish(t); }
  void clearIf(const T* t) { clearIfHeld(t); }

  // Runs f(T&) on the held instance; with the slot empty it logs "<what>: no live instance".
  template <class F>
  void call(Log& log, const char* what, F f) const {
    if (T* t = get())
      f(*t);
    else
      log.line(std::string(what) + ": no live instance");
  }
};

}  // namespace wb
