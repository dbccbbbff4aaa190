/*
 * Keeps a scene's object tree and the flat list of its behaviours, and carries both through
 * waking, Start, Update and destruction. Objects enter through create() or instantiate() and wake
 * once the scene is live and no template is being built. Behaviours sit in behaviours_ by index;
 * removing one blanks its slot, so a pass that is walking the list keeps its place. destroy() only
 * queues: processDestroys() later frees the objects, closes the blank slots and sweeps the
 * routines.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"

namespace wb {
namespace {

// Walks the active objects depth first in scene order, skipping inactive subtrees, until
// `visit` returns true; returns the object it stopped at.
template <class Visit>
SceneObject* walkActive(const std::vector<std::unique_ptr<SceneObject>>& roots, Visit visit) {
  // Roots and children are pushed in reverse because the stack pops the last one first: roots A
  // (children B, C) and D are visited as A, B, C, D. An inactive object is dropped before its
  // children are pushed, which skips its whole subtree.
  std::vector<const SceneObject*> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy()) continue;
    if (visit(*o)) return const_cast<SceneObject*>(o);
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      stack.push_back(it->get());
  }
  return nullptr;
}

}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), routines_(engine.log()) {}

Scene::~Scene() {
  teardown();
}

// live_ goes false first, so components attached by OnDisable or OnDestroy are no longer
// activated. All roots sleep before any component is destroyed, so an OnDestroy never runs while
// another root is still awake. The queue of raw object pointers is emptied before the objects are
// freed, and the physics world goes last so that it still exists while they are.
void Scene::teardown() {
  live_ = false;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->sleep();
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->destroyComponents();
  routines_.cancelAll();
  pendingDestroys_.clear();
  roots_.clear();
  index_.clear();
  behaviours_.clear();
  physics_.reset();
}

void Scene::setPhysics(std::unique_ptr<PhysicsWorld> world) {
  physics_ = std::move(world);
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *obj;
  ref.parent_ = parent;
  // A new object's own flag is set, so its state in the hierarchy is simply its parent's.
  ref.activeInHierarchy_ = !parent || parent->activeInHierarchy_;
  if (parent)
    parent->children_.push_back(std::move(obj));
  else
    roots_.push_back(std::move(obj));
  return ref;
}

// While building_ is above zero lifecycleRunning() is false, so components the template adds are
// attached but not activated. It is a counter because a template may instantiate another: the
// inner call then skips wake(), and the outermost one wakes the finished tree. In a scene that
// isn't live yet, goLive() does the waking.
SceneObject& Scene::instantiate(const Template& t, const Placement& at, SceneObject* parent) {
  ++building_;
  SceneObject& root = t(*this, parent);
  root.setPosition(at.position);
  root.setRotation(at.rotation);
  --building_;
  if (lifecycleRunning()) root.wake();
  return root;
}

void Scene::destroy(SceneObject& object, double delaySeconds) {
  pendingDestroys_.push_back({&object, delaySeconds});
}

// Looks for the object itself only; a child of an object waiting to be destroyed gives false.
bool Scene::isPendingDestroy(const SceneObject& object) const {
  return std::any_of(pendingDestroys_.begin(), pendingDestroys_.end(),
                     [&](const PendingDestroy& p) { return p.object == &object; });
}

SceneObject* Scene::find(const std::string& name) const {
  return walkActive(roots_, [&](const SceneObject& o) { return o.name() == name; });
}

// For "A/B/C" the root is "A" and findChild() gets "B/C". When several roots share the name, each
// is tried until one holds the rest of the path.
SceneObject* Scene::findPath(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != rootName) continue;
    if (slash == std::string::npos) return r.get();
    if (SceneObject* found = r->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  walkActive(roots_, [&](const SceneObject& o) {
    if (o.tag() == tag) out.push_back(const_cast<SceneObject*>(&o));
    // Returning false keeps the walk going through every active object.
    return false;
  });
  return out;
}

void Scene::goLive() {
  // Set before waking, so whatever an Awake adds or instantiates is activated right away.
  live_ = true;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->wake();
}

void Scene::addBehaviour(Behaviour& b) {
  b.index_ = behaviours_.size();
  behaviours_.push_back(&b);
}

void Scene::removeBehaviour(Behaviour& b) {
  // The slot must still hold this behaviour, so a second removal, or one after the list was
  // cleared, does nothing.
  if (b.index_ < behaviours_.size() && behaviours_[b.index_] == &b) {
    behaviours_[b.index_] = nullptr;
    hasHoles_ = true;
  }
}

// The count is taken up front, so behaviours added by a Start() wait for the next pass. One that
// is inactive or disabled keeps started_ false and is tried again in each pass until it can start.
void Scene::runStarts() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->started_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Scene::runUpdates() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
}

// Unlike runUpdates(), this doesn't ask for started_, so a behaviour may hear of focus before its
// Start().
void Scene::notifyFocus(bool focused) {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->isActiveAndEnabled()) b->OnApplicationFocus(focused);
  }
}

void Scene::processDestroys(double gameDt) {
  // Index loop: OnDestroy may ask for more destroys.
  for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) pendingDestroys_[i].remaining -= gameDt;
  // Searches from the beginning each time, since destroyNow() can both remove and append entries.
  // A destroy without delay requested by an OnDestroy is thus carried out in this same call. The
  // tolerance absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1e-16, which would
  // otherwise cost another frame.
  for (;;) {
    auto due = std::find_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                            [](const PendingDestroy& p) { return p.remaining <= 1e-9; });
    if (due == pendingDestroys_.end()) break;
    SceneObject* obj = due->object;
    pendingDestroys_.erase(due);
    destroyNow(*obj);
  }
  if (hasHoles_) {
    std::erase(behaviours_, nullptr);
    // Each index_ must match the new slot, or removeBehaviour() would no longer recognise the
    // behaviour: in [A, null, C], C moves from 2 to 1.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->index_ = i;
    hasHoles_ = false;
  }
  routines_.sweep();
}

// The callbacks run while the object is still in the tree, so they can use its parent and path. It
// is freed when `owned` goes out of scope, after the index has dropped the subtree.
void Scene::destroyNow(SceneObject& object) {
  object.sleep();
  object.destroyComponents();
  // Forget pending destroys of anything inside the subtree before it is freed.
  std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
    for (const SceneObject* o = p.object; o; o = o->parent())
      if (o == &object) return true;
    return false;
  });
  std::unique_ptr<SceneObject> owned = detachFromTree(object);
  index_.subtreeRemoved(*owned);
}

// Hands ownership to the caller and leaves parent_ as it was. The object must be in its parent's
// list, or among the roots if it has no parent.
std::unique_ptr<SceneObject> Scene::detachFromTree(SceneObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &object; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

}  // namespace wb
