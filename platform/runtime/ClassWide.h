#pragma once

#include <optional>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

// Where class-wide state lives. A class keeps state beyond one instance only in a slot
// declared `static inline` among its members, never in a bare static or a global:
//   - InstanceSlot<T> `instance`: the live behaviour of a kind; empties when it is destroyed.
//   - ObjectSlot: a scene object the class reaches between calls (the score popups' canvas);
//     empties when the object is destroyed, so it never points into a scene that is gone.
//   - ClassWide<T>: a plain value for the whole process, kept across scene changes (the
//     weapon on show in the shop, which the level hands out). It reads and writes as a T.

template <class T>
class ClassWide {
 public:
  constexpr ClassWide() = default;
  constexpr explicit ClassWide(T initial) : value_(std::move(initial)) {}
  ClassWide(const ClassWide&) = delete;
  ClassWide& operator=(const ClassWide&) = delete;

  ClassWide& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }

 private:
  T value_{};
};

class ObjectSlot {
 public:
  ObjectSlot() = default;
  ObjectSlot(const ObjectSlot&) = delete;
  ObjectSlot& operator=(const ObjectSlot&) = delete;

  SceneObject* get() const { return held_; }
  explicit operator bool() const { return held_ != nullptr; }

  // Holds `object` (or nothing) until it is destroyed or the slot is set again.
  void set(SceneObject* object) {
    held_ = object;
    if (!object) return;
    for (const auto& c : object->components())
      if (auto* guard = dynamic_cast<Guard*>(c.get()); guard && guard->slot == this) return;
    object->add<Guard>(*this);
  }

 private:
  // Sits on the held object and empties the slot when the object goes.
  struct Guard : Component {
    explicit Guard(ObjectSlot& owner) : slot(&owner) {}
    ~Guard() override {
      if (slot->held_ == &object()) slot->held_ = nullptr;
    }
    ObjectSlot* slot;
  };

  SceneObject* held_ = nullptr;
};

}  // namespace wb
