#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ComponentIndex.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Template.h"

namespace wb {

class Engine;
class Behaviour;
class PhysicsWorld;

// One loaded scene: the tree of objects, its behaviours in creation order, its timed routines
// and its physics world. All tree changes made while behaviours run (activate, destroy,
// instantiate) are made safe here: destroys wait for the end of the frame, new behaviours
// start in the next Start pass, removed ones leave holes that are compacted after the walks.
class Scene {
 public:
  Scene(Engine& engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Copies a template at a placement; its behaviours wake once the whole tree is built.
  SceneObject& instantiate(const Template& t, const Placement& at, SceneObject* parent = nullptr);
  // Destroys the object and its subtree at the end of the frame, or after `delay` seconds of
  // game time.
  void destroy(SceneObject& object, double delaySeconds = 0);
  bool isPendingDestroy(const SceneObject& object) const;

  // First active object with this name.
  SceneObject* find(const std::string& name) const;
  // An object by "/"-separated path from a root, inactive objects included.
  SceneObject* findPath(const std::string& path) const;
  std::vector<SceneObject*> findWithTag(const std::string& tag) const;
  // Every component of a kind on active objects, in tree order.
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<T*> out;
    forEach<T>([&](T* t) { out.push_back(t); }, includeInactive);
    return out;
  }
  // The same components handed to `visit` one by one, gathered nowhere: for lookups made every
  // frame. `visit` must leave the scene's tree and components as they are.
  template <class T, class Visit>
  void forEach(Visit visit, bool includeInactive = false) const {
    for (const ComponentIndex::Item& i : index_.items<T>(roots_))
      if (includeInactive || i.owner->activeInHierarchy()) visit(static_cast<T*>(i.component));
  }
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    for (const ComponentIndex::Item& i : index_.items<T>(roots_))
      if (includeInactive || i.owner->activeInHierarchy()) return static_cast<T*>(i.component);
    return nullptr;
  }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Behaviours in creation order (holes are nullptr until compacted).
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

  RoutineScheduler& routines() { return routines_; }
  PhysicsWorld* physics() const { return physics_.get(); }
  void setPhysics(std::unique_ptr<PhysicsWorld> world);

  // Engine side.
  bool lifecycleRunning() const { return live_ && building_ == 0; }
  void goLive();
  void runStarts();
  void runUpdates();
  void processDestroys(double gameDt);
  void notifyFocus(bool focused);

 private:
  friend class SceneObject;
  friend class Behaviour;
  void addBehaviour(Behaviour& b);
  void removeBehaviour(Behaviour& b);
  std::unique_ptr<SceneObject> detachFromTree(SceneObject& object);
  void destroyNow(SceneObject& object);
  void teardown();

  struct PendingDestroy {
    SceneObject* object;
    double remaining;
  };

  Engine* engine_;
  std::string name_;
  std::unique_ptr<PhysicsWorld> physics_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  mutable ComponentIndex index_;  // filled lazily by the const finds
  std::vector<Behaviour*> behaviours_;
  std::vector<PendingDestroy> pendingDestroys_;
  bool live_ = false;
  int building_ = 0;
  bool hasHoles_ = false;
};

}  // namespace wb
