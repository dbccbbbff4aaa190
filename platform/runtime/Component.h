#pragma once

#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/runtime/Reflection.h"

namespace wb {

class SceneObject;
class Scene;
class Engine;

// A part attached to a scene object: a widget, a camera, a collider, a behaviour. The engine
// calls Awake the first time the object is active in hierarchy, OnEnable each time the
// component becomes active and enabled, OnDisable when it stops being so, OnDestroy before it
// goes away. Components never own scene objects.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return live_; }

  // Named properties that scenarios read and write ("text", "value", "interactable"...).
  virtual std::optional<FieldValue> property(std::string_view) const { return std::nullopt; }
  virtual bool setProperty(std::string_view, const FieldValue&) { return false; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;
  // Lifecycle transitions, idempotent; the scene calls them in one place.
  void activate();
  void deactivate();
  virtual void afterDeactivate() {}
  virtual void attached() {}
  virtual void detached() {}
  template <class T>
  friend T* componentAs(Component& c);

  SceneObject* object_ = nullptr;
  const void* kind_ = nullptr;  // see componentKind; set when added to an object
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
};

// One address a component type, the exact type SceneObject::add made. Writable, so no linker
// folds two types' tags into one.
template <class T>
inline char componentKindTag = 0;
template <class T>
const void* componentKind() {
  return &componentKindTag<T>;
}

// The component as a T, or nullptr. A final kind is told by its exact type, which costs far
// less than a dynamic_cast; lookups by kind run every frame. The kind an object's add recorded
// takes one comparison, where comparing type_info may compare the types' names.
template <class T>
T* componentAs(Component& c) {
  if constexpr (std::is_final_v<T>) {
    if (c.kind_) return c.kind_ == componentKind<T>() ? static_cast<T*>(&c) : nullptr;
    return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
  } else {
    return dynamic_cast<T*>(&c);
  }
}

}  // namespace wb
