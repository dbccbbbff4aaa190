/*
 * Builds a still life that exercises the renderer and the interface widgets together, with fixed
 * sample values in place of game state. buildWorld sets up the camera with its backdrop, the
 * light, the landscape and a spinning centrepiece; buildUi lays status chips, a menu card and a
 * row of level badges over it. Materials are shared pointers, so shapes given the same one also
 * share later changes to it.
 */
#include <cmath>
#include <memory>

#include "effects/MultiResScript.h"
#include "effects/Rotateobject.h"
#include "effects/ShaderControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "scenes/SceneCatalog.h"
#include "scenes/UiKit.h"

namespace wb {
namespace {

// A camera's backdrop distance: the sky sprite hangs this far in front of the camera.
constexpr float kBackdropDistance = 150;
// In degrees, and used twice: for the camera's perspective and for the size that the backdrop is
// fitted to. Keeping both on this constant keeps them in step.
constexpr float kFieldOfView = 50;

std::shared_ptr<Material> material(Color c, const std::string& texture = "") {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->texture = texture;
  return m;
}

// Position, scale and rotation are local, so with a parent they count from that parent. Passing
// the same material to several calls makes those shapes share it.
SceneObject& shape(Scene& s, const std::string& name, Primitive p, std::shared_ptr<Material> m,
                   Vec3 at, Vec3 scale = {1, 1, 1}, Quat rotation = {},
                   SceneObject* parent = nullptr) {
  SceneObject& o = s.create(name, parent);
  auto& r = o.add<MeshRenderer>();
  r.primitive = p;
  r.material = std::move(m);
  o.localPosition = at;
  o.localScale = scale;
  o.localRotation = rotation;
  return o;
}

// Heights and widths grow with size while the foot stays at `at`. For size 1.3 the trunk's centre
// is at 0.78 and the crown's at 2.47.
void tree(Scene& s, Vec3 at, float size, const std::shared_ptr<Material>& trunk,
          const std::shared_ptr<Material>& leaves) {
  SceneObject& t = s.create("Tree");
  t.localPosition = at;
  shape(s, "Trunk", Primitive::Cylinder, trunk, {0, 0.6f * size, 0},
        Vec3{0.35f, 0.6f, 0.35f} * size, {}, &t);
  // The yaw is derived from the tree's x position, which turns the crowns differently without
  // random numbers: x = 4 gives 148 degrees, x = 7 gives 259.
  shape(s, "Crown", Primitive::Sphere, leaves, {0, 1.9f * size, 0}, Vec3{1.7f, 1.9f, 1.7f} * size,
        Quat::euler(0, at.x * 37), &t);
}

void buildWorld(Scene& s) {
  SceneObject& cam = s.create("Main Camera");
  cam.localPosition = {3.6f, 3.6f, -10.5f};
  cam.localRotation = Quat::euler(13, -6);
  auto& camera = cam.add<Camera>();
  camera.fieldOfView = kFieldOfView;
  // Must stay beyond the backdrop at 150, or the sky would be clipped. The orthographic size set
  // next is half the view's height at that distance: 150 * tan(25 degrees), about 69.9.
  camera.farClip = 400;
  // Sized so the backdrop sprite at its distance fills the view exactly.
  camera.orthographicSize = kBackdropDistance * std::tan(kFieldOfView * 0.5f * kDegToRad);

  // A child of the camera, so it keeps its place in the view wherever the camera moves or turns.
  SceneObject& sky = s.create("Backdrop", &cam);
  sky.localPosition = {0, 0, kBackdropDistance};
  auto& sprite = sky.add<SpriteRenderer>();
  sprite.sprite.name = "gradient";
  sprite.color = Color::rgb(140, 200, 250);
  sky.add<MultiResScript>();

  SceneObject& sun = s.create("Sun");
  sun.localRotation = Quat::euler(42, 35);
  auto& light = sun.add<Light>();
  light.ambient = Color::rgb(105, 115, 140);
  light.fogColor = Color::rgb(122, 174, 218);
  light.fogStart = 25;
  light.fogEnd = 120;

  auto grass = material(Color::rgb(118, 172, 98), "noise");
  grass->setVector("_Tiling", {0.35f, 0.35f, 0, 0});
  shape(s, "Ground", Primitive::Plane, grass, {0, 0, 10}, {8, 1, 8});
  auto water = material(Color::rgb(70, 150, 205), "waves");
  // Lifted 0.02 above the ground plane, since two surfaces at the same height would flicker
  // through each other.
  shape(s, "Water", Primitive::Plane, water, {0, 0.02f, 24}, {8, 1, 1.2f});
  // Receives the same material object as the water plane, not a copy, so whatever the script
  // changes in it shows on the water.
  s.create("WaterFlow").add<ShaderControls>().Mats = {water};

  // The centrepiece on its plinth: a faceted gem and its orbiting ring spin together.
  auto stone = material(Color::rgb(196, 190, 178));
  shape(s, "Plinth", Primitive::Cylinder, stone, {0, 0.35f, 0}, {2.6f, 0.35f, 2.6f});
  shape(s, "PlinthTop", Primitive::Cylinder, material(Color::rgb(225, 220, 208)), {0, 0.78f, 0},
        {2.0f, 0.08f, 2.0f});
  // An empty pivot: the gem and the orbs are its children, so turning this one object carries them
  // all round. The gem sits at its origin and therefore spins in place.
  SceneObject& spinner = s.create("Spinner");
  spinner.localPosition = {0, 2.3f, 0};
  spinner.add<Rotateobject>().speed = 45;
  shape(s, "Gem", Primitive::Box, material(Color::rgb(255, 150, 50)), {}, {1.1f, 1.1f, 1.1f},
        Quat::euler(45, 0, 35.26f), &spinner);
  // Six orbs, 60 degrees apart on a circle of radius 1.5. The doubled angle in the height gives
  // the ring two crests and two dips per turn: orb 1 is at 0.25 * sin(120) = 0.22, orb 2 at -0.22,
  // and orbs 0 and 3 are level with the gem.
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(i) * 60 * kDegToRad;
    shape(s, "Orb", Primitive::Sphere, material(Color::rgb(255, 214, 90)),
          {1.5f * std::cos(a), 0.25f * std::sin(a * 2), 1.5f * std::sin(a)}, {0.32f, 0.32f, 0.32f},
          {}, &spinner);
  }

  // Created once and shared by the six trees, so changing a colour here changes every tree that
  // uses it.
  auto bark = material(Color::rgb(120, 84, 60));
  auto leaves = material(Color::rgb(70, 150, 80));
  auto darkLeaves = material(Color::rgb(52, 122, 74));
  tree(s, {-6.5f, 0, 4}, 1.0f, bark, leaves);
  tree(s, {-9, 0, 9}, 1.3f, bark, darkLeaves);
  tree(s, {7, 0, 6}, 1.15f, bark, darkLeaves);
  tree(s, {10, 0, 13}, 1.4f, bark, leaves);
  tree(s, {-3, 0, 16}, 1.2f, bark, leaves);
  tree(s, {4, 0, 18}, 1.0f, bark, darkLeaves);

  auto crate = material(Color::rgb(200, 150, 90), "stripes");
  shape(s, "Crate", Primitive::Box, crate, {-3.4f, 0.5f, 1.5f}, {1, 1, 1}, Quat::euler(0, 20));
  shape(s, "Crate", Primitive::Box, crate, {-2.6f, 0.4f, 0.4f}, {0.8f, 0.8f, 0.8f},
        Quat::euler(0, -15));
  // Rests on the first crate: that one is 1 high, and 1.35 minus half of 0.7 is exactly 1.0.
  // Resizing either crate means working out this height again.
  shape(s, "Crate", Primitive::Box, crate, {-3.1f, 1.35f, 1.3f}, {0.7f, 0.7f, 0.7f},
        Quat::euler(0, 50));
  auto rock = material(Color::rgb(140, 146, 156));
  shape(s, "Rock", Primitive::Sphere, rock, {3.6f, 0.3f, 1.8f}, {1.4f, 0.8f, 1.1f},
        Quat::euler(10, 30));
  shape(s, "Rock", Primitive::Sphere, rock, {4.6f, 0.2f, 3.0f}, {0.8f, 0.5f, 0.7f});
  shape(s, "Pillar", Primitive::Capsule, material(Color::rgb(95, 120, 210)), {5.5f, 1, 9},
        {0.8f, 1, 0.8f});
  shape(s, "Pillar", Primitive::Capsule, material(Color::rgb(220, 90, 110)), {-5.8f, 1, 11},
        {0.8f, 1, 0.8f});
}

void buildUi(Scene& s) {
  using namespace ui;
  SceneObject& canvas = ui::canvas(s, "Canvas");

  // Top-left status chips: money and health.
  SceneObject& money =
      panel(canvas, "Money", Place::at(kTopLeft, 40, 40, 330, 96), palette::kHudChip, 48, false);
  image(money, "Coin", "coin", Place::at(kLeft, 24, 0, 60, 60), palette::kGold);
  label(money, "Amount", "12,450", Place::at(kLeft, 104, 0, 210, 80), 50, palette::kText,
        TextAlign::Left, true);
  SceneObject& health =
      panel(canvas, "Health", Place::at(kTopLeft, 400, 40, 420, 96), palette::kHudChip, 48, false);
  image(health, "Heart", "heart", Place::at(kLeft, 24, 0, 56, 56), palette::kDanger);
  // The range is 0 to 100, so the 72 set below fills 72 percent of the bar. The volume slider
  // further down uses 0 to 1 instead.
  Slider& bar = slider(health, "Bar", Place::at(kLeft, 104, 0, 280, 26), 0, 100, palette::kDanger);
  bar.setValue(72);

  // The menu card on the right.
  SceneObject& card = panel(canvas, "Menu", Place::at(kRight, -60, 0, 660, 860));
  label(card, "Title", "WAVEBREAK", Place::at(kTop, 0, 70, 600, 110), 84, palette::kAccent,
        TextAlign::Center, true);
  label(card, "Subtitle", "Render showcase", Place::at(kTop, 0, 170, 600, 60), 44, palette::kMuted);
  button(card, "Play", "PLAY", Place::at(kTop, 0, 270, 520, 130), {}, ButtonStyle::Primary, 60);
  button(card, "Shop", "WEAPON SHOP", Place::at(kTop, 0, 430, 520, 110), {}, ButtonStyle::Secondary,
         46);
  label(card, "VolumeLabel", "Music volume", Place::at(kTop, -80, 580, 360, 60), 40, palette::kText,
        TextAlign::Left);
  Slider& volume = slider(card, "Volume", Place::at(kTop, 0, 660, 500, 30), 0, 1);
  // Switched on explicitly because this slider is there to be dragged; the health bar above is a
  // read-out and is left as slider() made it.
  volume.interactable = true;
  volume.setValue(0.65f);
  // The three icons are 120 wide and 150 apart, which leaves gaps of 30 and centres the row on the
  // card.
  iconButton(card, "Music", "music_on", Place::at(kBottom, -150, -50, 120, 120));
  iconButton(card, "Sound", "sound_on", Place::at(kBottom, 0, -50, 120, 120));
  iconButton(card, "Settings", "gear", Place::at(kBottom, 150, -50, 120, 120));

  // Bottom-left: level pages as a row of star badges, the last one locked.
  SceneObject& levels = panel(canvas, "Levels", Place::at(kBottomLeft, 40, -40, 720, 170),
                              palette::kHudChip, 36, false);
  // A step of 172 for badges 140 wide leaves gaps of 32. The fourth starts at 30 + 3 * 172 = 546
  // and ends at 686, inside the panel's 720; a fifth would not fit.
  for (int i = 0; i < 4; ++i) {
    bool locked = i == 3;
    SceneObject& b =
        button(levels, "Level" + std::to_string(i + 1), locked ? "" : std::to_string(i + 1),
               Place::at(kLeft, 30 + static_cast<float>(i) * 172, 0, 140, 120), {},
               locked ? ButtonStyle::Secondary : ButtonStyle::Good, 54);
    // The lock takes the place of the number, which is why the locked button was given an empty
    // caption.
    if (locked) image(b, "Lock", "lock", Place::center(0, 0, 64, 64), palette::kMuted);
  }
}

void buildRenderShowcase(Scene& s) {
  buildWorld(s);
  buildUi(s);
}

}  // namespace

void registerRenderShowcaseScenes(Engine& engine) {
  engine.scenes().add("RenderShowcase", buildRenderShowcase);
}

}  // namespace wb
