#include "platform/kit/WeaponModels.h"

#include <array>

#include "platform/audio/ClipSynth.h"
#include "platform/kit/KitTuning.h"
#include "platform/kit/Weapon.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Scene.h"

namespace wb {
namespace {

const Color kGunmetal = Color::rgb(42, 44, 48);
const Color kSteel = Color::rgb(120, 124, 130);
const Color kWood = Color::rgb(110, 70, 40);
const Color kOlive = Color::rgb(72, 80, 56);

// A cylinder lying along +Z: `length` long, `diameter` thick, centred at `at`.
void tube(Scene& s, SceneObject& parent, Vec3 at, float diameter, float length, Color c) {
  SceneObject& o = s.create("Tube", &parent);
  o.localPosition = at;
  o.localRotation = Quat::euler(90, 0);
  o.localScale = {diameter, length * 0.5f, diameter};
  auto& r = o.add<MeshRenderer>();
  r.primitive = Primitive::Cylinder;
  r.material->color = c;
  r.castShadow = false;
}

void block(Scene& s, SceneObject& parent, Vec3 at, Vec3 size, Color c, float pitch = 0) {
  SceneObject& o = s.create("Block", &parent);
  o.localPosition = at;
  o.localRotation = Quat::euler(pitch, 0);
  o.localScale = size;
  auto& r = o.add<MeshRenderer>();
  r.material->color = c;
  r.castShadow = false;
}

// Each model is drawn with its grip at the mount's origin; returns where the muzzle is.
Vec3 model(Scene& s, SceneObject& m, int slot) {
  switch (slot) {
    case 0:  // compact sidearm
      block(s, m, {0, 0.03f, 0.06f}, {0.035f, 0.045f, 0.17f}, kGunmetal);
      block(s, m, {0, -0.03f, 0.0f}, {0.03f, 0.09f, 0.045f}, kGunmetal, 12);
      return {0, 0.035f, 0.15f};
    case 1:  // service pistol, steel slide
      block(s, m, {0, 0.035f, 0.07f}, {0.04f, 0.05f, 0.21f}, kSteel);
      block(s, m, {0, 0.0f, 0.06f}, {0.036f, 0.02f, 0.16f}, kGunmetal);
      block(s, m, {0, -0.04f, 0.0f}, {0.034f, 0.1f, 0.05f}, kGunmetal, 12);
      return {0, 0.04f, 0.18f};
    case 2:  // SMG: boxy body, straight magazine, short barrel
      block(s, m, {0, 0.03f, 0.08f}, {0.055f, 0.08f, 0.3f}, kGunmetal);
      block(s, m, {0, -0.07f, 0.12f}, {0.03f, 0.14f, 0.05f}, kGunmetal, 6);
      block(s, m, {0, -0.04f, 0.0f}, {0.035f, 0.09f, 0.05f}, kGunmetal, 12);
      tube(s, m, {0, 0.04f, 0.28f}, 0.025f, 0.1f, kSteel);
      return {0, 0.04f, 0.33f};
    case 3:  // pump shotgun: long barrel, tube magazine, wooden pump and stock
      tube(s, m, {0, 0.05f, 0.25f}, 0.032f, 0.62f, kSteel);
      tube(s, m, {0, 0.015f, 0.22f}, 0.03f, 0.5f, kGunmetal);
      block(s, m, {0, 0.015f, 0.3f}, {0.05f, 0.045f, 0.16f}, kWood);
      block(s, m, {0, 0.03f, -0.02f}, {0.055f, 0.07f, 0.16f}, kGunmetal);
      block(s, m, {0, -0.01f, -0.2f}, {0.05f, 0.09f, 0.24f}, kWood, -8);
      return {0, 0.05f, 0.56f};
    case 4:  // assault rifle: curved magazine, carry rail, stock
      block(s, m, {0, 0.04f, 0.1f}, {0.055f, 0.08f, 0.42f}, kOlive);
      tube(s, m, {0, 0.05f, 0.45f}, 0.025f, 0.3f, kGunmetal);
      block(s, m, {0, -0.06f, 0.16f}, {0.035f, 0.16f, 0.06f}, kGunmetal, 18);
      block(s, m, {0, 0.095f, 0.08f}, {0.025f, 0.025f, 0.2f}, kGunmetal);
      block(s, m, {0, 0.02f, -0.2f}, {0.05f, 0.08f, 0.22f}, kOlive);
      return {0, 0.05f, 0.6f};
    case 5:  // sniper rifle: long thin barrel, scope, heavy stock
      block(s, m, {0, 0.03f, 0.05f}, {0.05f, 0.07f, 0.4f}, kGunmetal);
      tube(s, m, {0, 0.045f, 0.5f}, 0.022f, 0.6f, kGunmetal);
      tube(s, m, {0, 0.115f, 0.08f}, 0.05f, 0.3f, Color::rgb(20, 20, 22));
      block(s, m, {0, 0.085f, 0.08f}, {0.02f, 0.03f, 0.05f}, kGunmetal);
      block(s, m, {0, -0.01f, -0.25f}, {0.055f, 0.11f, 0.3f}, kWood, -6);
      return {0, 0.045f, 0.8f};
    default:  // heavy machine gun: big receiver, thick barrel with shroud, box magazine
      block(s, m, {0, 0.04f, 0.08f}, {0.09f, 0.11f, 0.46f}, kGunmetal);
      tube(s, m, {0, 0.05f, 0.5f}, 0.06f, 0.4f, Color::rgb(30, 30, 32));
      tube(s, m, {0, 0.05f, 0.72f}, 0.03f, 0.2f, kSteel);
      block(s, m, {-0.07f, -0.02f, 0.1f}, {0.08f, 0.12f, 0.14f}, kOlive);
      block(s, m, {0, 0.12f, 0.02f}, {0.03f, 0.04f, 0.18f}, kGunmetal);
      block(s, m, {0, 0.0f, -0.24f}, {0.07f, 0.1f, 0.2f}, kGunmetal);
      return {0, 0.05f, 0.83f};
  }
}

// Sound per slot: the kind of gun, and a pitch so that no two slots sound alike.
constexpr std::array<ClipSynth::Gun, 7> kGun{
    ClipSynth::Gun::Pistol, ClipSynth::Gun::Pistol, ClipSynth::Gun::Rifle, ClipSynth::Gun::Shotgun,
    ClipSynth::Gun::Rifle,  ClipSynth::Gun::Heavy,  ClipSynth::Gun::Heavy};
constexpr std::array<float, 7> kPitch{1.1f, 0.95f, 1.25f, 1.0f, 1.0f, 1.1f, 0.9f};
// How far forward each model sits in the mount.
constexpr std::array<float, 7> kForward{0.36f, 0.36f, 0.34f, 0.3f, 0.3f, 0.28f, 0.26f};

}  // namespace

SceneObject& buildWeapon(Scene& s, SceneObject& holder, int slot, const WeaponTuning& t) {
  int i = slot < 0 ? 0 : slot > 6 ? 6 : slot;
  const auto row = static_cast<std::size_t>(i);
  SceneObject& o = s.create(t.name, &holder);
  // Centred in the mount, which the rig moves sideways to suit the screen.
  o.localPosition = {0, -0.26f, kForward[row] + 0.12f};
  auto& w = o.add<Weapon>();
  w.displayName = t.name;
  static_cast<GunStats&>(w) = t;
  w.ammoInMagazine = t.magazineSize;
  w.reserveAmmo = t.maxReserveAmmo / 2;
  w.impactForce = 10 + t.damage * static_cast<float>(t.pellets) * 0.5f;
  w.shotSound = ClipSynth::gunshot(kGun[row], "shotSound", kPitch[row]);
  w.reloadSound = ClipSynth::reload("reloadSound");
  w.emptySound = ClipSynth::dryFire("emptySound");
  Vec3 muzzle = model(s, o, i);
  SceneObject& flash = s.create("MuzzleFlash", &o);
  flash.localPosition = muzzle + Vec3{0, 0, 0.04f};
  float size = 0.06f + 0.006f * static_cast<float>(t.pellets) + (i == 6 ? 0.03f : 0);
  flash.localScale = {size, size, size * 1.6f};
  auto& r = flash.add<MeshRenderer>();
  r.primitive = Primitive::Sphere;
  r.material->color = Color::rgb(255, 210, 110);
  r.material->unlit = true;
  r.castShadow = false;
  flash.setActive(false);
  w.muzzleFlash = &flash;
  return o;
}

}  // namespace wb
