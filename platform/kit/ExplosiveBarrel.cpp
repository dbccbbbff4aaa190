/*
 * Wears down a barrel's hit points and turns the hit that uses them up into an explosion.
 * receiveDamage explodes at once for a bullet, but for a blast it only lights a fuse that Update
 * burns down. explode leaves a fireball, shuts the barrel off and calls detonate, whose damage can
 * light the fuses of other barrels.
 */
#include "platform/kit/ExplosiveBarrel.h"

#include <algorithm>

#include "platform/audio/SoundSource.h"
#include "platform/kit/HitScan.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace wb {
namespace {

constexpr float kBlastSeconds = 0.45f;
constexpr float kChainFuse = 0.15f;  // a barrel set off by another goes a moment later

}  // namespace

void ExplosiveBarrel::reflect(Reflection& r) {
  WB_FIELD(r, hitPoints);
  WB_FIELD(r, radius);
  WB_FIELD(r, damage);
  r.op("Explode", [this] { explode(true); });
}

void ExplosiveBarrel::receiveDamage(const DamageInfo& info) {
  // Once the fuse burns, further hits are ignored, so they neither restart the delay nor change
  // who gets the credit.
  if (exploded_ || fuse_ > 0) return;
  hitPoints -= info.amount;
  if (hitPoints > 0) return;
  if (info.explosion) {
    fuse_ = kChainFuse;
    byPlayer_ = info.fromPlayer;
  } else {
    explode(info.fromPlayer);
  }
}

void ExplosiveBarrel::explode(bool byPlayer) {
  if (exploded_) return;
  exploded_ = true;
  fuse_ = 0;
  Vec3 at = object().position();
  // The fireball lives beside the barrel, which is gone at once.
  SceneObject& blast = scene().create("Blast");
  blast.localPosition = at;
  blast.localScale = {0.5f, 0.5f, 0.5f};
  auto& mesh = blast.add<MeshRenderer>();
  mesh.primitive = Primitive::Sphere;
  mesh.castShadow = false;
  mesh.material->unlit = true;
  mesh.material->color = Color::rgb(255, 170, 60, 0.9f);
  scene().destroy(blast, kBlastSeconds);
  blast_ = &blast;
  blastAge_ = 0;
  if (source && !explosionSound.empty()) source->playOneShot(explosionSound);
  // This component stays on to animate the fireball in Update, and sound sources stay on to play
  // the explosion.
  for (const auto& c : object().components())
    if (c.get() != this && !dynamic_cast<SoundSource*>(c.get())) c->setEnabled(false);
  for (const auto& ch : object().children()) ch->setActive(false);
  detonate(scene(), at, radius, damage, force, byPlayer, &object());
}

void ExplosiveBarrel::Update() {
  float dt = static_cast<float>(time().deltaTime);
  if (fuse_ > 0 && (fuse_ -= dt) <= 0) explode(byPlayer_);
  if (!blast_) return;
  blastAge_ += dt;
  float t = std::min(1.0f, blastAge_ / kBlastSeconds);
  // With a radius of 6 the scale runs from 0.5 to 5.9 over 0.45 seconds.
  float size = 0.5f + t * radius * 0.9f;
  blast_->localScale = {size, size, size};
  if (auto* mesh = blast_->get<MeshRenderer>()) mesh->material->color.a = 0.9f * (1 - t);
  if (t >= 1) blast_ = nullptr;
}

}  // namespace wb
