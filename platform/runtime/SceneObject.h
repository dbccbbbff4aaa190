#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace wb {

class Scene;

// A node of the scene tree: name, tag, active flag, ordered children, a placement relative to
// its parent (local position, rotation and scale) and components. Active in hierarchy means
// its own flag and every ancestor's are set. The scene owns every object; everything else
// holds plain non-owning pointers.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const {
    return i < children_.size() ? children_[i].get() : nullptr;
  }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A descendant by a "/"-separated path of names, inactive ones included.
  SceneObject* findChild(const std::string& path) const;
  // Moves this object under a new parent (nullptr: a root), keeping its local placement.
  void setParent(SceneObject* newParent);
  std::string path() const;

  // Placement relative to the parent.
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setPlacement(const Placement& p) { setPosition(p.position), setRotation(p.rotation); }
  Placement placement() const { return {position(), rotation()}; }
  // setPlacement, given the parent's world placement and scale as composed from the root down
  // (a caller placing many siblings composes them once).
  void setPlacementUnder(const Placement& parent, Vec3 parentScale, const Placement& world);
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 transformPoint(Vec3 local) const;

  template <class T, class... Args>
  requires std::is_base_of_v<Component, T> T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    c->kind_ = componentKind<T>();
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(*c)) return t;
    return nullptr;
  }
  // This object first, then descendants depth-first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = get<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = componentAs<T>(*c)) out.push_back(t);
    for (const auto& ch : children_) ch->collectInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  // World placement and scale, composed once per ancestor from the root down.
  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  World worldPlacement() const;
  void attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy();
  // Lifecycle over this subtree, in tree order.
  void wake();
  void sleep();
  void destroyComponents();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool activeInHierarchy_ = true;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace wb
