/*
 * Implements a tree node: its active state, the lifecycle calls over its subtree, its place under
 * a parent, and the conversion between local and world placement. Only the local placement is
 * stored; world values are composed through the ancestors on each request, so moving a parent
 * needs no update below it. The active state is cached instead, and refreshActiveInHierarchy()
 * pushes changes down the tree. Component callbacks are held back while the scene's lifecycle
 * isn't running, and wake() catches up on them later.
 */
#include "platform/runtime/SceneObject.h"

#include <algorithm>

#include "platform/runtime/Scene.h"

namespace wb {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  refreshActiveInHierarchy();
}

// Stops where the result stays the same, since nothing below can change either: switching off a
// parent doesn't touch a child that was already off by its own flag. The cached flag is set before
// the callbacks, so they see the new state. With the lifecycle not running only the flags change.
void SceneObject::refreshActiveInHierarchy() {
  bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (scene_->lifecycleRunning()) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      if (now)
        components_[i]->activate();
      else
        components_[i]->deactivate();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActiveInHierarchy();
}

// The sizes are read again on each step, as an Awake may add components or children. Such a
// component may already have been activated by attach(), so activate() can be called twice on it.
void SceneObject::wake() {
  if (!activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->activate();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->wake();
}

// Index loops: OnDisable and OnDestroy may add components or children while we walk.
void SceneObject::sleep() {
  // There is no check of the active flag here, so deactivate() is also called on components of
  // inactive objects.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->deactivate();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->sleep();
}

// Children go before their parent's components, so a parent's OnDestroy runs after those below it.
// OnDestroy is kept for components that have awoken, while detached() is called on all. The
// components stay in the list and are freed with the object.
void SceneObject::destroyComponents() {
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->destroyComponents();
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_) c.OnDestroy();
    c.detached();
  }
}

// The component is in the list and the index before attached() and activate() run, so lookups made
// from those calls already find it.
void SceneObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->index_.attached(*raw);
  raw->attached();
  if (scene_->lifecycleRunning()) raw->activate();
}

// Takes the first child matching each part and never goes back: with two children named "A", only
// the first is searched for "A/B". An empty path looks for a child with an empty name.
SceneObject* SceneObject::findChild(const std::string& path) const {
  const SceneObject* at = this;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const SceneObject* next = nullptr;
    for (const auto& ch : at->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(at);
}

// A real move puts the object last among its new siblings. It must be detached while parent_ still
// names the old parent, because that is where detachFromTree() looks. The active state is
// refreshed last, so callbacks it sets off see the finished tree.
void SceneObject::setParent(SceneObject* newParent) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  std::unique_ptr<SceneObject> self = scene_->detachFromTree(*this);
  parent_ = newParent;
  if (newParent)
    newParent->children_.push_back(std::move(self));
  else
    scene_->roots_.push_back(std::move(self));
  scene_->index_.subtreeMoved(*this);
  refreshActiveInHierarchy();
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Scale, then rotation, then offset: under an unrotated parent at x = 10 with scale 2, a local x
// of 1 becomes 12. The rotation is normalized at each level to keep rounding from building up.
SceneObject::World SceneObject::worldPlacement() const {
  if (!parent_) return {localPosition, localRotation, localScale};
  const World p = parent_->worldPlacement();
  return {p.position + p.rotation * localPosition.scaled(p.scale),
          (p.rotation * localRotation).normalized(), p.scale.scaled(localScale)};
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition;
  const World p = parent_->worldPlacement();
  return p.position + p.rotation * localPosition.scaled(p.scale);
}

Quat SceneObject::rotation() const {
  return worldPlacement().rotation;
}

Vec3 SceneObject::lossyScale() const {
  return parent_ ? parent_->lossyScale().scaled(localScale) : localScale;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
  const World w = worldPlacement();
  return w.position + w.rotation * local.scaled(w.scale);
}

namespace {

// Undoes worldPlacement() in reverse order: world x = 12 under a parent at 10 with scale 2 gives
// (12 - 10) / 2 = 1. An axis with zero scale can't be undone and yields 0 instead of an infinity
// or NaN.
Vec3 positionUnder(Vec3 parentPosition, Quat parentRotation, Vec3 s, Vec3 world) {
  Vec3 rel = parentRotation.inverse() * (world - parentPosition);
  return {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

Quat rotationUnder(Quat parentRotation, Quat world) {
  return (parentRotation.inverse() * world).normalized();
}

}  // namespace

void SceneObject::setPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  const World p = parent_->worldPlacement();
  localPosition = positionUnder(p.position, p.rotation, p.scale, world);
}

void SceneObject::setRotation(Quat world) {
  localRotation = parent_ ? rotationUnder(parent_->rotation(), world) : world;
}

// parent_ isn't read, so the caller must pass the values of this object's actual parent; others
// would give a wrong local placement without any sign of it.
void SceneObject::setPlacementUnder(const Placement& parent, Vec3 parentScale,
                                    const Placement& world) {
  localPosition = positionUnder(parent.position, parent.rotation, parentScale, world.position);
  localRotation = rotationUnder(parent.rotation, world.rotation);
}

}  // namespace wb
