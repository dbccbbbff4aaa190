/*
 * Runs the gun in hand frame by frame. Update reads the controls, swaps a dry gun for entry 0,
 * runs down the gun's timers, fires or reloads, then poses the model and rewrites the HUD.
 * Ammunition, cooldown, bloom and reload time live in each Weapon, while the flash, marker and
 * kick values here are shared by all guns. Only the gun in hand is ticked, so the cooldown and
 * bloom of a gun put away stand still. Until a selection succeeds current() is null, and firing
 * and reloading do nothing.
 */
#include "platform/kit/WeaponManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundSource.h"
#include "platform/kit/BodyPart.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/HitScan.h"
#include "platform/kit/PlayerControls.h"
#include "platform/kit/PlayerMotor.h"
#include "platform/kit/ShooterKit.h"
#include "platform/kit/ShotEffects.h"
#include "platform/kit/Weapon.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

constexpr float kFlashSeconds = 0.05f;
constexpr float kMarkerSeconds = 0.18f;
// Long enough to catch the eye between two shots of a quick gun; a head hit stays a little
// longer, so it reads as the better shot.
constexpr float kHitMarkerSeconds = 0.22f;
constexpr float kHeadHitMarkerSeconds = 0.35f;
constexpr float kDrawSeconds = 0.3f;
// Two quick shots reach full bloom, which at 2.5 per second settles in 0.4 s.
constexpr float kBloomPerShot = 0.5f;
constexpr float kBloomRecovery =
    2.5f;  // per second  // a weapon just taken in hand cannot fire at once
const Color kCrosshair{1, 1, 1, 0.85f};
const Color kHitMarker = Color::rgb(255, 70, 50);
const Color kKillMarker = Color::rgb(255, 210, 40);

}  // namespace

void WeaponManager::reflect(Reflection& r) {
  WB_FIELD(r, firstWeapon);
  r.field("currentWeapon", current_);
  WB_REFS(r, weaponOrder);
  WB_REF(r, hitMarker);
  WB_REF(r, headHitMarker);
  WB_OP(r, GiveAllWeapons);
  r.op("Reload", [this] { reload(); });
  r.op("Fire", [this] { fire(); });
}

// A negative index, one past the end and an empty entry all give nullptr, so callers can pass
// unchecked slots, and the initial current_ of -1 is harmless.
Weapon* WeaponManager::weapon(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size()) ||
      !weaponOrder[static_cast<std::size_t>(index)])
    return nullptr;
  return weaponOrder[static_cast<std::size_t>(index)]->get<Weapon>();
}

void WeaponManager::Start() {
  for (SceneObject* o : weaponOrder)
    if (o) o->setActive(false);
  Weapon* first = weapon(firstWeapon);
  SelectWeapon(first && first->owned ? firstWeapon : 0);
  // Comes after the selection so the report finds a gun in hand, and before the HUD refresh so
  // changes it makes to ammunition are shown.
  kitReports(scene()).WeaponManagerStarted(*this);
  refreshHud();
}

void WeaponManager::GiveAllWeapons() {
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
    if (Weapon* w = weapon(i)) {
      w->owned = true;
      // A reload under way runs on, but then finds the magazine full and takes nothing from the
      // reserve.
      w->fillAmmo();
    }
  refreshHud();
}

// Does not check ownership, which is left to the caller. A bad index is logged and leaves the gun
// in hand as it was.
void WeaponManager::SelectWeapon(int index) {
  Weapon* next = weapon(index);
  if (!next) {
    log().line("WeaponManager: no weapon at index " + std::to_string(index));
    return;
  }
  if (Weapon* old = current(); old && index != current_) {
    old->reloadRemaining = 0;  // putting a gun away abandons its reload
    old->object().setActive(false);
  }
  if (index != current_) {
    // Taking the larger value keeps a longer wait: a slow gun put away with 1.2 s left still has
    // 1.2 s, so switching back and forth does not shorten it.
    next->cooldown = std::max(next->cooldown, kDrawSeconds);
    kick_ = -1;  // comes up from below
  }
  current_ = index;
  next->object().setActive(true);
  restPosition_ = next->object().localPosition;
  // Update hides only the flash of the gun in hand, so one still lit when its gun was put away is
  // cleared here.
  if (next->muzzleFlash) next->muzzleFlash->setActive(false);
  refreshHud();
}

void WeaponManager::selectNext(int direction) {
  int n = static_cast<int>(weaponOrder.size());
  for (int step = 1; step < n; ++step) {
    // The second modulo keeps the index in range going backwards: with n = 7, from 0 in direction
    // -1, -1 % 7 is -1, then -1 + 7 gives 6.
    int i = ((current_ + direction * step) % n + n) % n;
    if (Weapon* w = weapon(i); w && w->owned) {
      SelectWeapon(i);
      return;
    }
  }
}

bool WeaponManager::reload() {
  Weapon* w = current();
  if (!w || !w->canReload()) return false;
  // The floor matters because reloading() means more than 0 s left: with a reloadTime of 0 the
  // reload would never count as started, and tick() would never refill the magazine.
  w->reloadRemaining = std::max(0.05f, w->reloadTime);
  if (source && !w->reloadSound.empty()) source->playOneShot(w->reloadSound, 0.8f);
  refreshHud();
  return true;
}

bool WeaponManager::fire() {
  Weapon* w = current();
  // Checks for a dead player itself, since the Fire operation gets here without passing through
  // Update.
  if (!w || !w->ready() || !aimFrom || (player && player->dead())) return false;
  --w->ammoInMagazine;
  // fireRate is in shots per second, so 10 gives 0.1 s; the floor avoids dividing by zero and caps
  // the wait at 10 s.
  w->cooldown = 1 / std::max(0.1f, w->fireRate);
  Scene& s = scene();
  Vec3 origin = aimFrom->position();
  Vec3 forward = aimFrom->forward();
  // Hits are traced from aimFrom, while the tracer is drawn from the gun's muzzle, or from a point
  // 0.6 ahead when the gun has no flash object.
  Vec3 muzzle = w->muzzleFlash ? w->muzzleFlash->position() : origin + forward * 0.6f;
  const SceneObject* shooter = player ? &player->object() : &object();
  int pellets = std::max(1, w->pellets);
  bool hitEnemy = false, hitHead = false, killed = false;
  for (int p = 0; p < pellets; ++p) {
    Shot shot;
    shot.origin = origin;
    shot.direction = spreadDirection(s, forward, w->spreadNow());
    shot.range = w->range;
    shot.damage = w->damage;
    shot.fromPlayer = true;
    shot.shooter = shooter;
    // Shared out so the pellet count does not multiply the push: 40 over 8 pellets is 5 each.
    shot.impulse = w->impactForce / static_cast<float>(pellets);
    ShotResult result = fireShot(s, shot);
    EnemyDamage* enemy = result.enemy;
    // The three flags gather over all pellets, so one trigger pull shows one marker, and a single
    // head hit or kill among the pellets decides its kind.
    hitEnemy = hitEnemy || enemy;
    auto* part = dynamic_cast<BodyPart*>(result.receiver);
    hitHead = hitHead || (enemy && part && part->isHead());
    killed = killed || result.killed;
    spawnTracer(s, muzzle, result.hit ? result.hit->point : origin + shot.direction * w->range);
    if (result.hit) spawnImpact(s, result.hit->point, result.hit->normal, enemy != nullptr);
  }
  if (w->muzzleFlash) {
    w->muzzleFlash->setActive(true);
    w->muzzleFlash->localRotation = Quat::euler(0, 0, random().floatRange(0, 360));
    flashLeft_ = kFlashSeconds;
  }
  if (source && !w->shotSound.empty()) source->playOneShot(w->shotSound);
  // Raised after the pellets have left, so this shot used the earlier bloom and a rested
  // single-bullet gun fires without spread.
  w->bloom = std::min(1.0f, w->bloom + kBloomPerShot);
  if (motor) motor->addRecoil(w->recoil, random().floatRange(-0.35f, 0.35f) * w->recoil);
  // Update decays this exponentially, so the easing does not depend on frame rate; about half is
  // left after 0.05 s.
  kick_ = 1;
  if (hitEnemy) showHitMarker(hitHead, killed);
  refreshHud();
  return true;
}

void WeaponManager::showHitMarker(bool head, bool kill) {
  // The crosshair colour and the marker images run on separate timers: a kill doubles the first to
  // 0.36 s, a head hit lengthens the second.
  markerLeft_ = kill ? kMarkerSeconds * 2 : kMarkerSeconds;
  if (crosshair) crosshair->color = kill ? kKillMarker : kHitMarker;
  hitMarkerLeft_ = head ? kHeadHitMarkerSeconds : kHitMarkerSeconds;
  if (hitMarker) hitMarker->object().setActive(!head);
  if (headHitMarker) headHitMarker->object().setActive(head);
}

void WeaponManager::tick(Weapon& w, float dt) {
  w.cooldown = std::max(0.0f, w.cooldown - dt);
  w.bloom = std::max(0.0f, w.bloom - kBloomRecovery * dt);
  if (!w.reloading()) return;
  w.reloadRemaining -= dt;
  if (w.reloadRemaining > 0) return;
  w.reloadRemaining = 0;
  // Rounds left in the magazine are kept: with 7 of 12 loaded and 3 in reserve, 5 are wanted, 3
  // are taken, and the magazine ends at 10.
  w.ammoInMagazine += w.takeFromReserve(w.magazineSize - w.ammoInMagazine);
}

void WeaponManager::Update() {
  float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0) return;
  bool pressed = controls && controls->takeFirePress();
  bool held = controls && controls->fireHeld();
  if (player && player->dead()) return;
  if (controls) {
    int slot = controls->takeSelect();
    if (Weapon* w = weapon(slot); w && w->owned) SelectWeapon(slot);
    if (int step = controls->takeSwitch()) selectNext(step);
    if (controls->takeReload()) reload();
  }
  Weapon* w = current();
  if (!w) return;
  // A gun with nothing left is put away for the fallback, whose reserve never runs out.
  if (Weapon* fallback = weapon(0); w->dry() && current_ != 0 && fallback && fallback->owned) {
    SelectWeapon(0);
    // Read again because w still points at the gun just put away.
    w = current();
  }
  // Ticked before the trigger is looked at, so a cooldown or reload that ends this frame allows a
  // shot in the same frame.
  tick(*w, dt);
  if (w->automatic ? held : pressed) {
    if (w->ammoInMagazine == 0) {
      // The empty click needs a fresh press, so holding down an automatic gun does not repeat it
      // every frame.
      if (!reload() && pressed && source && !w->emptySound.empty())
        source->playOneShot(w->emptySound, 0.6f);
    } else {
      fire();
    }
  }

  // Each countdown is guarded by its value being above 0, so its ending runs once, on the frame
  // that crosses zero.
  if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0 && w->muzzleFlash) w->muzzleFlash->setActive(false);
  if (markerLeft_ > 0 && (markerLeft_ -= dt) <= 0 && crosshair) crosshair->color = kCrosshair;
  if (hitMarkerLeft_ > 0 && (hitMarkerLeft_ -= dt) <= 0)
    for (Image* marker : {hitMarker, headHitMarker})
      if (marker) marker->object().setActive(false);
  // The model kicks back and up on a shot, dips while reloading, and eases back.
  kick_ -= kick_ * (1 - std::exp(-14 * dt));
  float dip = 0;
  if (w->reloading()) {
    // t runs from 0 to 1 over the reload, so the sine starts and ends at 0 and peaks halfway. The
    // floor matches the one in reload().
    float t = 1 - w->reloadRemaining / std::max(0.05f, w->reloadTime);
    dip = std::sin(t * kPi);
  }
  SceneObject& model = w->object();
  // Only a positive kick shifts the model along z; a newly drawn gun, at -1, starts 0.02 lower and
  // pitched the opposite way from a shot.
  model.localPosition = restPosition_ + Vec3{0, -0.12f * dip - 0.02f * std::fabs(kick_),
                                             -0.07f * std::max(0.0f, kick_)};
  model.localRotation = Quat::euler(-7 * kick_ + 35 * dip, 0, 12 * dip);
  refreshHud();
}

void WeaponManager::refreshHud() {
  Weapon* w = current();
  if (weaponNameText) weaponNameText->text = w ? w->displayName : "";
  // Returns only after the name is set, since either label may be absent without the other.
  if (!ammoText) return;
  if (!w)
    ammoText->text = "";
  else if (w->reloading())
    ammoText->text = "RELOADING";
  else
    ammoText->text = std::to_string(w->ammoInMagazine) + " / " +
                     (w->unlimitedReserve ? "\u221E" : std::to_string(w->reserveAmmo));
}

}  // namespace wb
