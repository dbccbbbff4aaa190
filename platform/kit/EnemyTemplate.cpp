/*
 * Builds whole enemies in code. makeEnemyTemplate returns a callable, and each call runs
 * buildEnemy, which creates a root with the mind, damage, ragdoll and voice, hangs a jointed body
 * and a health bar under it, then connects them by pointers. Hits reach the shared EnemyDamage
 * through the BodyPart on each limb, while EnemyAI swings those same limb objects. Copies of one
 * template use a single Shared block for tuning and sounds.
 */
#include "platform/kit/EnemyTemplate.h"

#include <memory>
#include <optional>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/SoundSource.h"
#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/HealthBarView.h"
#include "platform/kit/KitTuning.h"
#include "platform/kit/Ragdoll.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Slider.h"

namespace wb {
namespace {

// Enemies sound deeper than the player.
constexpr float kEnemyVoice = 0.8f;

// What every copy of one template shares: tuning (read on the first copy) and sounds.
struct Shared {
  // Stays empty until the first copy is built, because loading needs the log of a scene's engine.
  std::optional<EnemyTuning> tuning;
  SoundClip shot = ClipSynth::gunshot(ClipSynth::Gun::Rifle, "enemyShotSound", 0.8f);
  SoundClip headshot = ClipSynth::headshotSting("headshotSound");
  SoundClip hurt = ClipSynth::hurt("enemyHurtSound", kEnemyVoice);
  SoundClip death = ClipSynth::death("enemyDeathSound", kEnemyVoice);
};

SceneObject& mesh(Scene& s, SceneObject& parent, Primitive shape, Vec3 at, Vec3 scale, Color color,
                  const char* name = "Mesh") {
  SceneObject& o = s.create(name, &parent);
  o.localPosition = at;
  o.localScale = scale;
  auto& r = o.add<MeshRenderer>();
  r.primitive = shape;
  r.material->color = color;
  return o;
}

// A part pivots at its joint; its shape hangs from there by `center`.
SceneObject& part(Scene& s, SceneObject& parent, const char* name, Vec3 joint, Vec3 center,
                  Vec3 size, Color color, EnemyDamage& enemy, float factor) {
  // With the object at the joint, rotating it swings collider and shape together. A leg centred at
  // -0.44 with height 0.86 reaches from -0.01 to -0.87 below its hip joint.
  SceneObject& p = s.create(name, &parent);
  p.localPosition = joint;
  auto& c = p.add<Collider>();
  c.center = center;
  c.size = size;
  auto& bp = p.add<BodyPart>();
  bp.enemy = &enemy;
  bp.damageFactor = factor;
  mesh(s, p, Primitive::Box, center, size, color);
  return p;
}

// Outlines every lit mesh of a part tree (the muzzle flash is unlit and stays plain).
void outline(SceneObject& o, Color color) {
  if (auto* r = o.get<MeshRenderer>(); r && !r->material->unlit) r->material->outline = color;
  for (const auto& child : o.children()) outline(*child, color);
}

SceneObject& buildEnemy(Scene& s, SceneObject* parent, const EnemyLook& look, Shared& shared,
                        const std::function<void(SceneObject&)>& decorate) {
  if (!shared.tuning) shared.tuning = KitTuning::loadEnemy(s.engine().log());
  const EnemyTuning& t = *shared.tuning;

  SceneObject& root = s.create(look.name, parent);
  // The scale passes down to the body, colliders and bar, but not to plain numbers such as the
  // AI's eyeHeight, which is multiplied separately below.
  root.localScale = Vec3{1, 1, 1} * look.scale;
  auto& ai = root.add<EnemyAI>();
  auto& damage = root.add<EnemyDamage>();
  auto& ragdoll = root.add<Ragdoll>();
  auto& voice = root.add<SoundSource>();
  SceneObject& body = s.create("Body", &root);

  const float limb = t.limbDamageFactor;
  // The heights add up so the soles meet the root's ground level: 0.95 for the hips, less 0.06 to
  // the leg joint, 0.86 to the boot and 0.04 for half its height, gives -0.01.
  SceneObject& hips =
      part(s, body, "Hips", {0, 0.95f, 0}, {}, {0.34f, 0.2f, 0.21f}, look.trousers, damage, 1);
  SceneObject& torso = part(s, hips, "Torso", {0, 0.1f, 0}, {0, 0.25f, 0}, {0.42f, 0.5f, 0.24f},
                            look.uniform, damage, 1);
  // Built by hand because part makes a box-shaped limb, while the head needs a sphere collider and
  // the headshot sound that makes isHead true.
  SceneObject& head = s.create("Head", &torso);
  head.localPosition = {0, 0.52f, 0};
  {
    auto& c = head.add<Collider>();
    c.shape = ColliderShape::Sphere;
    c.radius = 0.14f;
    c.center = {0, 0.14f, 0};
    auto& bp = head.add<BodyPart>();
    bp.enemy = &damage;
    bp.damageFactor = t.headDamageFactor;
    bp.headshotSound = shared.headshot;
    // Skin, helmet and eyes are shapes without colliders; hits are decided by the one sphere
    // above.
    mesh(s, head, Primitive::Sphere, {0, 0.14f, 0}, {0.25f, 0.28f, 0.25f}, look.skin);
    mesh(s, head, Primitive::Sphere, {0, 0.21f, -0.01f}, {0.29f, 0.17f, 0.3f}, look.helmet,
         "Helmet");
    mesh(s, head, Primitive::Box, {0, 0.16f, 0.115f}, {0.16f, 0.035f, 0.03f},
         Color::rgb(25, 25, 25), "Eyes");
  }
  SceneObject& armL = part(s, torso, "LeftArm", {-0.28f, 0.46f, 0}, {0, -0.28f, 0},
                           {0.12f, 0.56f, 0.12f}, look.uniform, damage, limb);
  SceneObject& armR = part(s, torso, "RightArm", {0.28f, 0.46f, 0}, {0, -0.28f, 0},
                           {0.12f, 0.56f, 0.12f}, look.uniform, damage, limb);
  mesh(s, armL, Primitive::Box, {0, -0.6f, 0}, {0.1f, 0.09f, 0.1f}, look.skin, "Hand");
  mesh(s, armR, Primitive::Box, {0, -0.6f, 0}, {0.1f, 0.09f, 0.1f}, look.skin, "Hand");
  // The gun lies along the right arm, so raising the arm levels it.
  mesh(s, armR, Primitive::Box, {0, -0.72f, 0.05f}, {0.06f, 0.4f, 0.1f}, Color::rgb(35, 35, 38),
       "Gun");
  // The gun is centred at -0.72 and 0.4 long, so it ends at -0.92 and the muzzle sits just past
  // it.
  SceneObject& muzzle = s.create("Muzzle", &armR);
  muzzle.localPosition = {0, -0.94f, 0.05f};
  SceneObject& flash = mesh(s, muzzle, Primitive::Sphere, {}, {0.14f, 0.14f, 0.14f},
                            Color::rgb(255, 220, 120), "Flash");
  // Has to be set before outline runs, which passes over unlit materials.
  flash.get<MeshRenderer>()->material->unlit = true;
  flash.get<MeshRenderer>()->castShadow = false;
  // Hidden until EnemyAI fires, which shows it for a moment.
  flash.setActive(false);
  SceneObject& legL = part(s, hips, "LeftLeg", {-0.1f, -0.06f, 0}, {0, -0.44f, 0},
                           {0.15f, 0.86f, 0.16f}, look.trousers, damage, limb);
  SceneObject& legR = part(s, hips, "RightLeg", {0.1f, -0.06f, 0}, {0, -0.44f, 0},
                           {0.15f, 0.86f, 0.16f}, look.trousers, damage, limb);
  mesh(s, legL, Primitive::Box, {0, -0.86f, 0.05f}, {0.14f, 0.08f, 0.26f}, Color::rgb(30, 28, 26),
       "Boot");
  mesh(s, legR, Primitive::Box, {0, -0.86f, 0.05f}, {0.14f, 0.08f, 0.26f}, Color::rgb(30, 28, 26),
       "Boot");

  // Called once all limbs exist, since it walks the tree as it stands. Whatever decorate adds
  // later keeps its own outline.
  outline(hips, look.outline);

  // Under body, so the bar disappears with it at death. The helmet tops out near 1.87, which
  // leaves a gap below the bar at 2.05.
  SceneObject& bar = s.create("HealthBar", &body);
  bar.localPosition = {0, 2.05f, 0};
  auto& slider = bar.add<Slider>();
  SceneObject& back =
      mesh(s, bar, Primitive::Box, {}, {0.62f, 0.08f, 0.01f}, Color::rgb(20, 20, 20, 0.8f), "Back");
  // The fill spans -0.012 to 0 in depth and the back -0.005 to 0.005, so their front faces do not
  // coincide and flicker.
  SceneObject& fill = mesh(s, bar, Primitive::Box, {0, 0, -0.006f}, {0.6f, 0.06f, 0.012f},
                           Color::rgb(220, 50, 40), "Fill");
  for (SceneObject* o : {&back, &fill}) {
    auto* r = o->get<MeshRenderer>();
    r->material->unlit = true;
    r->castShadow = false;
  }
  auto& view = bar.add<HealthBarView>();
  view.slider = &slider;
  view.fill = &fill;

  // A look with 0 or fewer hit points takes the tuned value instead.
  damage.hitPoints = look.hitPoints > 0 ? look.hitPoints : t.hitPoints;
  damage.enemySlider = &slider;
  damage.livingBody = &body;
  damage.ai = &ai;
  damage.voice = &voice;
  damage.hurtSound = shared.hurt;
  damage.deathSound = shared.death;
  // Without this damage.ragdoll stays null, so die takes its other branch, where no kill is
  // reported.
  if (look.ragdoll) {
    // The hips have no parent bone, and each other bone names one listed before it.
    ragdoll.bones = {
        {&hips, nullptr, 10, 0, 0}, {&torso, &hips, 12, 25, 15}, {&head, &torso, 4, 40, 30},
        {&armL, &torso, 3, 80, 40}, {&armR, &torso, 3, 80, 40},  {&legL, &hips, 6, 55, 10},
        {&legR, &hips, 6, 55, 10},
    };
    damage.ragdoll = &ragdoll;
  }

  ai.damage = &damage;
  ai.muzzle = &muzzle;
  ai.muzzleFlash = &flash;
  ai.source = &voice;
  ai.shotSound = shared.shot;
  ai.leftLeg = &legL;
  ai.rightLeg = &legR;
  ai.leftArm = &armL;
  ai.rightArm = &armR;
  ai.tuning = t.ai;
  // Near the middle of the head, which is at 0.95 + 0.1 + 0.52 + 0.14 = 1.71. A scale of 1.2 gives
  // 2.04.
  ai.eyeHeight = 1.7f * look.scale;

  // Runs last, on a finished enemy, and receives the body so that things attached to it vanish
  // with it at death.
  if (decorate) decorate(body);
  return root;
}

}  // namespace

Template makeEnemyTemplate(const EnemyLook& look,
                           std::function<void(SceneObject& livingBody)> decorate) {
  // Copies of the returned callable hold the same pointer, so the tuning loads once and the block
  // lives as long as one of them does.
  auto shared = std::make_shared<Shared>();
  return [look, shared, decorate = std::move(decorate)](Scene& s,
                                                        SceneObject* parent) -> SceneObject& {
    return buildEnemy(s, parent, look, *shared, decorate);
  };
}

}  // namespace wb
