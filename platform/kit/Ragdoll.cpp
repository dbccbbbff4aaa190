#include "platform/kit/Ragdoll.h"

#include "platform/kit/BodyPart.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace wb {
namespace {

// Limbs at their joint limits keep trembling in place; only a part still sliding or falling
// faster than this is not at rest.
constexpr float kSettleSpeed = 0.3f;
constexpr float kSettleSeconds = 0.4f;
// A body awake this long that only creeps or trembles (a limb sliding on a slope, another
// shaking at its limit) is put to rest as it lies; one still falling or flying is not.
constexpr float kRestlessSeconds = 1.2f;
constexpr float kCreepSpeed = 1.0f;

}  // namespace

SceneObject& Ragdoll::collapse(const DamageInfo& lastHit) {
  if (ragdollRoot_) return *ragdollRoot_;
  SceneObject& rag = scene().create("Ragdoll", &object());
  ragdollRoot_ = &rag;
  Vec3 ragScale = rag.lossyScale();
  // Parents come before their children in `bones`, so each joint finds its parent's body.
  for (const Bone& bone : bones) {
    if (!bone.part) continue;
    SceneObject& part = *bone.part;
    Placement at = part.placement();
    Vec3 scale = part.lossyScale();
    part.setActive(false);
    part.setParent(&rag);
    part.setPlacement(at);
    part.localScale = {scale.x / ragScale.x, scale.y / ragScale.y, scale.z / ragScale.z};
    RigidBody& body = part.add<RigidBody>();
    body.mass = bone.mass;
    bodies_.push_back(&body);
    if (bone.parent)
      if (auto* parentBody = bone.parent->get<RigidBody>()) {
        auto& joint = part.add<Joint>();
        joint.connectedBody = parentBody;
        joint.swingLimit = bone.swingLimit;
        joint.twistLimit = bone.twistLimit;
      }
    part.setActive(true);
  }
  for (const Bone& bone : bones) {
    auto* body = bone.part ? bone.part->get<RigidBody>() : nullptr;
    if (!body) continue;
    Vec3 push = lastHit.direction;
    if (lastHit.explosion) push = (bone.part->position() - lastHit.attackerPosition).normalized();
    bool struck = lastHit.bodyPart && &lastHit.bodyPart->object() == bone.part;
    if (struck)
      body->addImpulse(push * shotImpulse, lastHit.hitPoint);
    else if (lastHit.explosion)
      body->addImpulse(push * (shotImpulse * 0.5f));
  }
  return rag;
}

void Ragdoll::Update() {
  if (!ragdollRoot_) return;
  bool awake = false, still = true, creeping = true;
  for (RigidBody* body : bodies_) {
    if (body->asleep()) continue;
    awake = true;
    const float speed = body->velocity().length();
    still = still && speed < kSettleSpeed;
    creeping = creeping && speed < kCreepSpeed;
  }
  const auto dt = static_cast<float>(time().deltaTime);
  stillFor_ = awake && still ? stillFor_ + dt : 0;
  awakeFor_ = awake ? awakeFor_ + dt : 0;
  if (stillFor_ < kSettleSeconds && !(creeping && awakeFor_ >= kRestlessSeconds)) return;
  for (RigidBody* body : bodies_) body->sleep();
  stillFor_ = awakeFor_ = 0;
}

}  // namespace wb
