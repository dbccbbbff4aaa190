#include "platform/physics/BulletPhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RayBoxes.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeRaycast.h"
#include "platform/physics/SweepMemos.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"

namespace wb {

// Bullet predicts the motion of every non-static body each step, sleeping ones too. A sleeping
// body has no velocity, so its prediction only restates where it lies; nothing reads it before
// the body wakes and is predicted afresh.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
};

struct BulletParts {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostCallback;
};

// The settings a collider (and its body) was built with; a change rebuilds it.
struct Settings {
  ColliderShape shape;
  Vec3 center, size, scale;
  float radius, height;
  bool trigger;
  float mass = 0;
  bool kinematic = false, freeze = false, gravity = false;
  bool operator==(const Settings&) const = default;
};

// A trigger's contact test with an object it overlaps: the object (and its build number, so a
// rebuilt one at a reused address is told apart), both placements and the answer.
struct TriggerContact {
  const btCollisionObject* other;
  int otherBuild;
  btTransform mine, theirs;
  bool touching;
};

// The local placements of an object and its ancestors as they were when its world placement
// was last composed. The same objects holding the same bits compose to the same placement, so
// a collider nobody moved is told apart by comparing these, without composing anything.
class ChainSnapshot {
 public:
  bool matches(const SceneObject& o) const {
    int i = 0;
    for (const SceneObject* c = &o; c; c = c->parent(), ++i)
      if (i == count_ || !links_[i].same(*c)) return false;
    return i == count_;
  }
  void take(const SceneObject& o) {
    count_ = 0;
    for (const SceneObject* c = &o; c; c = c->parent()) {
      if (count_ == kMaxLinks) {
        count_ = -1;  // deeper chains are composed every time
        return;
      }
      links_[count_++] = {c, c->localPosition, c->localRotation, c->localScale};
    }
  }

 private:
  struct Link {
    const SceneObject* object;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool same(const SceneObject& o) const {
      return object == &o && std::memcmp(&position, &o.localPosition, sizeof(Vec3)) == 0 &&
             std::memcmp(&rotation, &o.localRotation, sizeof(Quat)) == 0 &&
             std::memcmp(&scale, &o.localScale, sizeof(Vec3)) == 0;
    }
  };
  static constexpr int kMaxLinks = 8;
  Link links_[kMaxLinks];
  int count_ = -1;  // none taken
};

// One registered collider and the Bullet objects made for it.
struct BulletPhysicsWorld::Entry {
  Collider* collider = nullptr;
  Settings settings;
  RigidBody* body = nullptr;  // set when simulated as a rigid body
  bool dynamic = false;       // moved by the simulation (not kinematic)
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCompoundShape> compound;  // a dynamic shape off its object's origin
  std::unique_ptr<btCollisionObject> object;
  btTransform synced = btTransform::getIdentity();
  // A world placement of the object that gives `synced` with the settings, once known: the
  // same placement again needs no transform built and compared.
  std::optional<Placement> syncedFrom;
  ChainSnapshot syncedChain;  // the chain `syncedFrom` was composed from
  // Static colliders: the broadphase box, wider than the shape by kMovingMargin once code
  // has moved it, so a shape moving a little each step leaves the broadphase alone.
  btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
  bool widened = false;
  std::vector<Collider*> inside;         // triggers: colliders already reported
  std::vector<TriggerContact> contacts;  // triggers: the last test with each overlapping object
};

namespace {

// Metres a moved static collider's broadphase box reaches past its shape: a walking enemy's
// limbs cross it every few steps rather than every step.
constexpr float kMovingMargin = 0.25f;

btVector3 bt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 wbv(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion bt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
Quat wbq(const btQuaternion& q) {
  return Quat{q.x(), q.y(), q.z(), q.w()}.normalized();
}

bool contains(const std::vector<Collider*>& colliders, const Collider* c) {
  return std::find(colliders.begin(), colliders.end(), c) != colliders.end();
}

Collider* colliderOf(const btCollisionObject* o) {
  return static_cast<Collider*>(o->getUserPointer());
}

bool underObject(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

bool passes(const btCollisionObject* o, const QueryFilter& f) {
  Collider* c = colliderOf(o);
  if (!c) return false;
  if (c->isTrigger && !f.includeTriggers) return false;
  return !f.ignore || !underObject(&c->object(), f.ignore);
}

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, Vec3 scale) {
  Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  switch (c.shape) {
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(c.radius * std::max({s.x, s.y, s.z}));
    case ColliderShape::Capsule: {
      float r = c.radius * std::max(s.x, s.z);
      float h = std::max(0.0f, c.height * s.y - 2 * r);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Box:
      break;
  }
  return std::make_unique<btBoxShape>(bt(c.size.scaled(s) * 0.5f));
}

// World placement and scale of an object, composed from the root down in one pass (the
// object's own accessors walk the parents again for every step).
struct WorldPlacement {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// World placements along the chain of the last object asked for, root first. Colliders come
// in registration order, so neighbours mostly share their ancestors (the parts of one enemy)
// and each composes only the links below the shared ones, with the very same arithmetic as a
// walk from the root. Valid while no placement changes, so it lives for one pass.
class ChainPlacements {
 public:
  WorldPlacement of(const SceneObject& o) {
    const SceneObject* up[kMaxDepth];
    int n = 0;
    for (const SceneObject* c = &o; c; c = c->parent()) {
      if (n == kMaxDepth) return {o.position(), o.rotation(), o.lossyScale()};
      up[n++] = c;
    }
    int shared = 0;
    while (shared < n && shared < depth_ && objects_[shared] == up[n - 1 - shared]) ++shared;
    for (int i = shared; i < n; ++i) {
      const SceneObject* c = up[n - 1 - i];
      objects_[i] = c;
      if (i == 0) {
        placements_[0] = {c->localPosition, c->localRotation, c->localScale};
        continue;
      }
      const WorldPlacement& p = placements_[i - 1];
      placements_[i] = {p.position + p.rotation * c->localPosition.scaled(p.scale),
                        (p.rotation * c->localRotation).normalized(),
                        p.scale.scaled(c->localScale)};
    }
    depth_ = n;
    return placements_[n - 1];
  }
  // `o` was placed anew: what was composed through it no longer holds.
  void forget(const SceneObject& o) {
    for (int i = 0; i < depth_; ++i)
      if (objects_[i] == &o) {
        depth_ = i;
        return;
      }
  }

 private:
  static constexpr int kMaxDepth = 32;
  const SceneObject* objects_[kMaxDepth];
  WorldPlacement placements_[kMaxDepth];
  int depth_ = 0;
};

WorldPlacement worldOf(const SceneObject& o) {
  return ChainPlacements().of(o);
}

// The placement of a collider's shape: its object's, moved by the scaled centre.
btTransform shapeTransform(const Collider& c) {
  WorldPlacement w = worldOf(c.object());
  return btTransform(bt(w.rotation), bt(w.position + w.rotation * c.center.scaled(w.scale)));
}

btTransform transformOf(const WorldPlacement& w) {
  return btTransform(bt(w.rotation), bt(w.position));
}

btTransform objectTransform(const SceneObject& o) {
  return transformOf(worldOf(o));
}

Settings settingsOf(const Collider& c, const RigidBody* body, Vec3 scale) {
  Settings s{c.shape, c.center, c.size, scale, c.radius, c.height, c.isTrigger};
  if (body) {
    s.mass = body->mass;
    s.kinematic = body->isKinematic;
    s.freeze = body->freezeRotation;
    s.gravity = body->useGravity;
  }
  return s;
}

void stopBody(btRigidBody& body) {
  body.setLinearVelocity({0, 0, 0});
  body.setAngularVelocity({0, 0, 0});
  body.setInterpolationLinearVelocity({0, 0, 0});
  body.setInterpolationAngularVelocity({0, 0, 0});
  body.activate(true);
}

bool sameTransform(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Our own shapes are hit exactly here, as the broadphase offers them; only others are left to
// Bullet's narrow phase.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!passes(o, filter)) return false;
    bool supported = false;
    auto hit = raycastShape(*o->getCollisionShape(), o->getWorldTransform(), m_rayFromWorld,
                            m_rayToWorld, supported);
    if (!supported) return true;
    // Bullet asks through a const callback, but the result is this (non-const) one's own.
    auto& self = const_cast<FilteredRay&>(*this);
    if (hit && hit->fraction < self.m_closestHitFraction) {
      self.m_closestHitFraction = hit->fraction;
      self.m_collisionObject = o;
      self.m_hitNormalWorld = hit->normal;
      self.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, hit->fraction);
    }
    return false;
  }
  QueryFilter filter;
};

struct FilteredSweep : btCollisionWorld::ClosestConvexResultCallback {
  FilteredSweep(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestConvexResultCallback(from, to), filter(f), motion(to - from) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the shape is already leaving does not stop it (it may start touching it).
    if (n.dot(motion) >= 0) return 1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  QueryFilter filter;
  btVector3 motion;
};

struct Collect : btCollisionWorld::ContactResultCallback {
  explicit Collect(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return passes(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (p.getDistance() > 0) return 0;
    for (const btCollisionObjectWrapper* w : {a, b})
      if (Collider* c = colliderOf(w->getCollisionObject()); c && c != self)
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  QueryFilter filter;
  Collider* self = nullptr;
  std::vector<Collider*> found;
};

struct Touching : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (p.getDistance() <= 0) touching = true;
    return 0;
  }
  bool touching = false;
};

// Whether a trigger touches an object now. Placements are compared bit for bit with the last
// test's, so an answer reused for objects that have not moved is the one a test would give.
// Triggers find their contacts with their own tests, so the step makes none for them.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->hasContactResponse() || !b->hasContactResponse()) return;
  // The parts of one jointed body (a ragdoll) pass through each other: limbs crossing over
  // would only keep it trembling.
  if (a->getUserIndex() >= 0 && a->getUserIndex() == b->getUserIndex()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool touches(btCollisionWorld& world, btCollisionObject& trigger,
             const std::vector<TriggerContact>& last, const TriggerContact& now) {
  for (const TriggerContact& k : last)
    if (k.other == now.other && k.otherBuild == now.otherBuild &&
        std::memcmp(&k.mine, &now.mine, sizeof(btTransform)) == 0 &&
        std::memcmp(&k.theirs, &now.theirs, sizeof(btTransform)) == 0)
      return k.touching;
  Touching touch;
  world.contactPairTest(&trigger, const_cast<btCollisionObject*>(now.other), touch);
  return touch.touching;
}

}  // namespace

BulletPhysicsWorld::BulletPhysicsWorld(Scene& scene)
    : scene_(scene),
      bullet_(std::make_unique<BulletParts>()),
      sweepMemos_(std::make_unique<SweepMemos>()) {
  bullet_->world.setGravity({0, -9.81f, 0});
  bullet_->world.setForceUpdateAllAabbs(false);
  bullet_->dispatcher.setNearCallback(nearCallback);
  bullet_->broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(
      &bullet_->ghostCallback);
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
  // Components are normally gone by now; only Bullet's own objects are let go here.
  for (Joint* j : joints_) {
    auto* con = static_cast<btTypedConstraint*>(j->handle);
    bullet_->world.removeConstraint(con);
    delete con;
  }
  for (Entry* e : order_) bullet_->world.removeCollisionObject(e->object.get());
}

btDiscreteDynamicsWorld* BulletPhysicsWorld::world() {
  return &bullet_->world;
}

void BulletPhysicsWorld::addCollider(Collider& collider) {
  if (entries_.count(&collider)) return;
  build(collider);
}

void BulletPhysicsWorld::removeCollider(Collider& collider) {
  auto it = entries_.find(&collider);
  if (it == entries_.end()) return;
  std::unique_ptr<Entry> e = std::move(it->second);
  entries_.erase(it);
  std::erase(order_, e.get());
  destroy(*e);
  for (Entry* other : order_) std::erase(other->inside, &collider);
}

void BulletPhysicsWorld::refreshBody(SceneObject& object) {
  for (const auto& comp : object.components()) {
    auto* c = dynamic_cast<Collider*>(comp.get());
    if (!c || !entries_.count(c)) continue;
    removeCollider(*c);
    build(*c);
  }
}

void BulletPhysicsWorld::build(Collider& c) {
  auto e = std::make_unique<Entry>();
  e->collider = &c;
  SceneObject& o = c.object();
  e->shape = makeShape(c, o.lossyScale());

  RigidBody* rb = o.get<RigidBody>();
  bool first = o.get<Collider>() == &c;  // a body takes the first collider of its object
  if (rb && rb->isActiveAndEnabled() && first && !c.isTrigger) {
    e->body = rb;
    e->dynamic = !rb->isKinematic && rb->mass > 0;
    btCollisionShape* shape = e->shape.get();
    Vec3 offset = c.center.scaled(o.lossyScale());
    if (offset.length() > 1e-6f) {
      e->compound = std::make_unique<btCompoundShape>();
      e->compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(offset)), shape);
      shape = e->compound.get();
    }
    float mass = e->dynamic ? rb->mass : 0;
    btVector3 inertia(0, 0, 0);
    if (e->dynamic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = objectTransform(o);
    info.m_linearDamping = rb->linearDamping;
    info.m_angularDamping = rb->angularDamping;
    auto body = std::make_unique<btRigidBody>(info);
    if (!e->dynamic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (rb->freezeRotation) body->setAngularFactor(0);
    if (!rb->useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setUserPointer(&c);
    bullet_->world.addRigidBody(body.get());
    if (!rb->useGravity) body->setGravity({0, 0, 0});
    if (e->dynamic) body->setLinearVelocity(bt(rb->initialVelocity));
    rb->handle = body.get();
    e->synced = info.m_startWorldTransform;
    e->object = std::move(body);
  } else {
    std::unique_ptr<btCollisionObject> obj;
    if (c.isTrigger) {
      obj = std::make_unique<btGhostObject>();
      obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      obj->setActivationState(DISABLE_DEACTIVATION);
    } else {
      obj = std::make_unique<btCollisionObject>();
      obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
      // Asleep, as Bullet keeps its own static bodies: the step leaves its box alone (it is
      // refreshed here when moved) and makes no contacts between it and sleeping bodies.
      obj->setActivationState(ISLAND_SLEEPING);
    }
    obj->setCollisionShape(e->shape.get());
    e->synced = shapeTransform(c);
    obj->setWorldTransform(e->synced);
    obj->setUserPointer(&c);
    if (c.isTrigger)
      bullet_->world.addCollisionObject(obj.get(), btBroadphaseProxy::SensorTrigger,
                                        btBroadphaseProxy::AllFilter);
    else
      bullet_->world.addCollisionObject(
          obj.get(), btBroadphaseProxy::StaticFilter,
          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    e->object = std::move(obj);
  }
  e->settings = settingsOf(c, e->body, worldOf(o).scale);
  c.handle = e->object.get();
  e->object->setUserIndex2(++builds_);
  order_.push_back(e.get());
  entries_[&c] = std::move(e);
}

void BulletPhysicsWorld::destroy(Entry& e) {
  if (e.body) {
    auto* body = static_cast<btRigidBody*>(e.object.get());
    // Joints on this body go first; they wait to be made again if still wanted.
    for (Joint* j : joints_) {
      auto* con = static_cast<btTypedConstraint*>(j->handle);
      if (con && (&con->getRigidBodyA() == body || &con->getRigidBodyB() == body)) {
        destroyJoint(*j);
        pendingJoints_.push_back(j);
      }
    }
    std::erase_if(joints_, [](Joint* j) { return !j->handle; });
    bullet_->world.removeRigidBody(body);
    e.body->handle = nullptr;
  } else {
    bullet_->world.removeCollisionObject(e.object.get());
  }
  e.collider->handle = nullptr;
}

void BulletPhysicsWorld::addJoint(Joint& joint) {
  if (std::find(pendingJoints_.begin(), pendingJoints_.end(), &joint) == pendingJoints_.end())
    pendingJoints_.push_back(&joint);
  buildJoint(joint);
}

void BulletPhysicsWorld::removeJoint(Joint& joint) {
  std::erase(pendingJoints_, &joint);
  if (std::erase(joints_, &joint)) destroyJoint(joint);
}

void BulletPhysicsWorld::buildJoint(Joint& j) {
  auto* rbA = j.object().get<RigidBody>();
  if (!rbA || !rbA->handle || !j.connectedBody || !j.connectedBody->handle) return;
  auto* a = static_cast<btRigidBody*>(rbA->handle);
  auto* b = static_cast<btRigidBody*>(j.connectedBody->handle);
  SceneObject& o = j.object();
  Vec3 anchor = o.position();
  // The twist axis runs from the joint along the bone, towards the shape's centre.
  Vec3 along = (wbv(a->getCenterOfMassPosition()) - anchor);
  if (auto* col = o.get<Collider>()) along = o.rotation() * col->center.scaled(o.lossyScale());
  along = along.length() > 1e-4f ? along.normalized() : Vec3{0, -1, 0};
  Vec3 side = std::fabs(along.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  Vec3 z = along.cross(side).normalized();
  Vec3 y = z.cross(along);
  btMatrix3x3 basis(along.x, y.x, z.x, along.y, y.y, z.y, along.z, y.z, z.z);
  btTransform frame(basis, bt(anchor));
  btTransform inA = a->getWorldTransform().inverse() * frame;
  btTransform inB = b->getWorldTransform().inverse() * frame;
  btTypedConstraint* con = nullptr;
  if (j.swingLimit <= 0 && j.twistLimit <= 0) {
    con = new btPoint2PointConstraint(*a, *b, inA.getOrigin(), inB.getOrigin());
  } else {
    auto* cone = new btConeTwistConstraint(*a, *b, inA, inB);
    float swing = j.swingLimit * kDegToRad, twist = j.twistLimit * kDegToRad;
    cone->setLimit(swing, swing, twist);
    con = cone;
  }
  bullet_->world.addConstraint(con, true);
  j.handle = con;
  if (std::find(joints_.begin(), joints_.end(), &j) == joints_.end()) joints_.push_back(&j);
  std::erase(pendingJoints_, &j);
  groupJointedBodies();
}

void BulletPhysicsWorld::destroyJoint(Joint& j) {
  auto* con = static_cast<btTypedConstraint*>(j.handle);
  if (!con) return;
  bullet_->world.removeConstraint(con);
  delete con;
  j.handle = nullptr;
  groupJointedBodies();
}

void BulletPhysicsWorld::groupJointedBodies() {
  for (Entry* e : order_) e->object->setUserIndex(-1);
  int groups = 0;
  for (Joint* j : joints_) {
    auto* con = static_cast<btTypedConstraint*>(j->handle);
    if (!con) continue;
    btRigidBody& a = con->getRigidBodyA();
    btRigidBody& b = con->getRigidBodyB();
    if (a.getUserIndex() < 0) a.setUserIndex(groups++);
    const int keep = a.getUserIndex(), merged = b.getUserIndex();
    if (merged < 0) {
      b.setUserIndex(keep);
      continue;
    }
    if (merged == keep) continue;
    for (Entry* e : order_)
      if (e->object->getUserIndex() == merged) e->object->setUserIndex(keep);
  }
}

void BulletPhysicsWorld::syncFromObjects() {
  std::vector<Collider*> changed;
  ChainPlacements chains;
  for (Entry* e : order_) {
    Collider* c = e->collider;
    if (e->syncedChain.matches(c->object())) {
      if (!(settingsOf(*c, e->body, e->settings.scale) == e->settings)) changed.push_back(c);
      continue;
    }
    WorldPlacement w = chains.of(c->object());
    if (!(settingsOf(*c, e->body, w.scale) == e->settings)) {
      changed.push_back(c);
      continue;
    }
    e->syncedChain.take(c->object());
    const Placement at{w.position, w.rotation};
    if (e->syncedFrom && e->syncedFrom->position == at.position &&
        e->syncedFrom->rotation == at.rotation)
      continue;
    Vec3 origin = e->body ? w.position : w.position + w.rotation * c->center.scaled(w.scale);
    btTransform t(bt(w.rotation), bt(origin));
    e->syncedFrom = at;
    if (sameTransform(t, e->synced)) continue;
    e->synced = t;
    e->object->setWorldTransform(t);
    e->object->setInterpolationWorldTransform(t);
    // A dynamic body whose object code placed elsewhere (a start pose, a reset) starts there
    // at rest rather than snapping back on the next write-back.
    if (e->dynamic) stopBody(static_cast<btRigidBody&>(*e->object));
    refreshBroadphaseBox(*e);
  }
  for (Collider* c : changed) {
    removeCollider(*c);
    build(*c);
  }
}

void BulletPhysicsWorld::refreshBroadphaseBox(Entry& e) {
  btCollisionObject& o = *e.object;
  if (e.body || e.settings.trigger) {
    bullet_->world.updateSingleAabb(&o);  // the step refreshes these boxes anyway
    return;
  }
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  const bool within = e.widened && e.boxMin.x() <= lo.x() && e.boxMin.y() <= lo.y() &&
                      e.boxMin.z() <= lo.z() && hi.x() <= e.boxMax.x() && hi.y() <= e.boxMax.y() &&
                      hi.z() <= e.boxMax.z();
  if (within) return;
  const btScalar pad = kMovingMargin + gContactBreakingThreshold;
  e.boxMin = lo - btVector3(pad, pad, pad);
  e.boxMax = hi + btVector3(pad, pad, pad);
  e.widened = true;
  bullet_->broadphase.setAabb(o.getBroadphaseHandle(), e.boxMin, e.boxMax, &bullet_->dispatcher);
}

void BulletPhysicsWorld::step(double gameDeltaTime) {
  accumulator_ += std::max(0.0, gameDeltaTime);
  int steps = 0;
  while (accumulator_ >= kFixedStep - 1e-9 && steps < kMaxSubSteps) {
    accumulator_ -= kFixedStep;
    fixedStep();
    ++steps;
  }
  if (steps == kMaxSubSteps) accumulator_ = std::min(accumulator_, kFixedStep);
  if (steps == 0) syncFromObjects();  // queries this frame see where things are now
}

void BulletPhysicsWorld::fixedStep() {
  syncFromObjects();
  for (Joint* j : std::vector<Joint*>(pendingJoints_)) buildJoint(*j);
  bullet_->world.stepSimulation(static_cast<btScalar>(kFixedStep), 0);
  ++stepsTaken_;
  writeBackDynamics();
  deliverTriggers();
}

void BulletPhysicsWorld::writeBackDynamics() {
  // A sleeping body was not moved by the step; with its object's chain as it was last read,
  // writing it back would give the object the very values it holds.
  // The parts of a ragdoll share their parent, whose placement is composed once for all.
  ChainPlacements parents;
  for (Entry* e : order_) {
    if (!e->dynamic) continue;
    SceneObject& o = e->collider->object();
    if (!e->object->isActive() && e->syncedChain.matches(o)) continue;
    const btTransform& t = e->object->getWorldTransform();
    const Placement at{wbv(t.getOrigin()), wbq(t.getRotation())};
    if (const SceneObject* parent = o.parent()) {
      const WorldPlacement p = parents.of(*parent);
      o.setPlacementUnder({p.position, p.rotation}, p.scale, at);
    } else {
      o.setPlacement(at);
    }
    parents.forget(o);
  }
  // What the objects read back after rounding, once every body is written (a body under
  // another body's object moves with it): any other placement at the next step was made by code.
  ChainPlacements chains;
  for (Entry* e : order_) {
    if (!e->dynamic || e->syncedChain.matches(e->collider->object())) continue;
    const WorldPlacement w = chains.of(e->collider->object());
    e->synced = transformOf(w);
    e->syncedFrom = Placement{w.position, w.rotation};
    e->syncedChain.take(e->collider->object());
  }
}

void BulletPhysicsWorld::deliverTriggers() {
  struct Event {
    Collider* trigger;
    Collider* entering;
  };
  std::vector<Event> events;
  for (Entry* e : order_) {
    Collider* c = e->collider;
    if (!e->settings.trigger) continue;
    auto* ghost = static_cast<btGhostObject*>(e->object.get());
    // The buffers swap with the entry's, so every step reuses the same few allocations.
    std::vector<Collider*>& now = scratchInside_;
    std::vector<TriggerContact>& contacts = scratchContacts_;
    now.clear();
    contacts.clear();
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      btCollisionObject* other = ghost->getOverlappingObject(i);
      Collider* oc = colliderOf(other);
      if (!oc || &oc->object() == &c->object() || contains(now, oc)) continue;
      TriggerContact contact{other, other->getUserIndex2(), ghost->getWorldTransform(),
                             other->getWorldTransform(), false};
      contact.touching = touches(bullet_->world, *ghost, e->contacts, contact);
      contacts.push_back(contact);
      if (!contact.touching) continue;
      now.push_back(oc);
      if (!contains(e->inside, oc)) events.push_back({c, oc});
    }
    std::swap(e->inside, now);
    std::swap(e->contacts, contacts);
  }
  // Handlers may switch objects off (a picked-up item), which removes their colliders.
  for (const Event& ev : events) {
    if (!entries_.count(ev.trigger) || !entries_.count(ev.entering)) continue;
    const auto& comps = ev.trigger->object().components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(comps[i].get());
      if (b && b->isActiveAndEnabled()) b->OnTriggerEnter(*ev.entering);
      if (!entries_.count(ev.entering)) break;
    }
  }
}

namespace {

// A pass over every object's box beats walking the broadphase's trees, which long rays across
// an arena mostly visit whole (the ground's box spans them), until the world holds so many
// objects that the trees' pruning pays: a crowd of enemies, each a handful of parts (under
// callgrind a ray among 20 enemies costs half as much by the pass, among 200 twice as much).
constexpr std::size_t kObjectsForTreeRays = 512;

}  // namespace

std::optional<RaycastHit> BulletPhysicsWorld::raycast(Vec3 origin, Vec3 direction,
                                                      float maxDistance,
                                                      const QueryFilter& filter) {
  Vec3 dir = direction.normalized();
  if (dir.length() == 0 || maxDistance <= 0) return std::nullopt;
  btVector3 from = bt(origin), to = bt(origin + dir * maxDistance);
  FilteredRay cb(from, to, filter);
  if (order_.size() > kObjectsForTreeRays) {
    bullet_->world.rayTest(from, to, cb);
  } else {
    // As Bullet's own ray test offers each object the broadphase finds, in registration order.
    const btTransform rayFrom(btQuaternion::getIdentity(), from),
        rayTo(btQuaternion::getIdentity(), to);
    const RayBoxes boxes(from, to);
    for (Entry* e : order_) {
      btCollisionObject* o = e->object.get();
      if (!boxes.meets(*o->getBroadphaseHandle()) || !cb.needsCollision(o->getBroadphaseHandle()))
        continue;
      btCollisionWorld::rayTestSingle(rayFrom, rayTo, o, o->getCollisionShape(),
                                      o->getWorldTransform(), cb);
      if (cb.m_closestHitFraction == 0) break;
    }
  }
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = colliderOf(cb.m_collisionObject);
  hit.point = wbv(cb.m_hitPointWorld);
  hit.normal = wbv(cb.m_hitNormalWorld).normalized();
  hit.distance = cb.m_closestHitFraction * maxDistance;
  return hit;
}

std::optional<RaycastHit> BulletPhysicsWorld::sweepCapsule(Vec3 from, Vec3 to, float radius,
                                                           float height,
                                                           const QueryFilter& filter) {
  if (auto known =
          sweepMemos_->find({from, to, radius, height, filter}, bullet_->broadphase, &passes))
    return *known;
  auto hit = castCapsule(from, to, radius, height, filter);
  sweepMemos_->remember(hit);
  return hit;
}

std::optional<RaycastHit> BulletPhysicsWorld::castCapsule(Vec3 from, Vec3 to, float radius,
                                                          float height, const QueryFilter& filter) {
  btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
  btTransform a(btQuaternion::getIdentity(), bt(from)), b(btQuaternion::getIdentity(), bt(to));
  FilteredSweep cb(a.getOrigin(), b.getOrigin(), filter);
  bullet_->world.convexSweepTest(&capsule, a, b, cb, 0.001f);
  if (!cb.hasHit()) return std::nullopt;
  RaycastHit hit;
  hit.collider = colliderOf(cb.m_hitCollisionObject);
  hit.point = wbv(cb.m_hitPointWorld);
  hit.normal = wbv(cb.m_hitNormalWorld).normalized();
  hit.distance = cb.m_closestHitFraction * (to - from).length();
  return hit;
}

std::vector<Collider*> BulletPhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                         const QueryFilter& filter) {
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
  Collect cb(filter);
  bullet_->world.contactTest(&probe, cb);
  return cb.found;
}

std::unique_ptr<PhysicsWorld> makeBulletPhysics(Scene& scene) {
  return std::make_unique<BulletPhysicsWorld>(scene);
}

}  // namespace wb
