/*
 * Builds the player's heads-up display as a tree of widgets, then hands it out in two steps. Each
 * widget that must change later is stored in the rig as it is made, and at the end those pointers
 * are copied from the rig to its player, weapons and use components, skipping any that are null.
 * The components must therefore be in the rig before the call, since one set later gets nothing
 * from here. Everything hangs under one full-screen object except the fade, which has a separate
 * canvas.
 */
#include "platform/kit/PlayerHudBuilder.h"

#include "platform/kit/DamageIndicator.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/FpsPlayerRig.h"
#include "platform/kit/KitWidgets.h"
#include "platform/kit/PlayerUse.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/WeaponManager.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace wb {
namespace {

// The fade sits on a canvas of its own over the HUD; dialogs that must show over a dead
// player's black screen go on canvases sorted above it.
constexpr int kFadeSortOrder = 5;

}  // namespace

void buildPlayerHud(Scene& s, SceneObject& canvas, FpsPlayerRig& rig) {
  using W = KitWidgets;
  SceneObject& hud = W::stretch(s, canvas, "KitHud", {0, 0}, {1, 1});
  rig.hud = &hud;

  SceneObject& hurt = W::stretch(s, hud, "HurtFlash", {0, 0}, {1, 1});
  // Starts at alpha 0 as well as inactive, so switching the object on shows nothing until the
  // alpha is raised.
  rig.hurtFlash = &W::image(hurt, Color::rgb(200, 0, 0, 0));
  hurt.setActive(false);

  // Arcs toward whoever hurt the player, round the crosshair.
  auto& indicator = hud.add<DamageIndicator>();
  for (int i = 0; i < 3; ++i) {
    SceneObject& arc =
        W::box(s, hud, "DamageArc" + std::to_string(i), {0.5f, 0.5f}, {}, {200, 200});
    Image& image = W::image(arc, Color::rgb(235, 40, 30, 0.8f));
    image.sprite.name = "damage_arc";
    indicator.arcs.push_back(&image);
    arc.setActive(false);
  }
  // Copied once, so the rig's root must be set before the HUD is built.
  indicator.view = rig.root;
  rig.damageIndicator = &indicator;

  // PlayerControls takes a UI hit at the screen centre outside its own controls for a modal screen
  // and frees the mouse, so nothing drawn here may answer that raycast.
  SceneObject& cross = W::box(s, hud, "Crosshair", {0.5f, 0.5f}, {}, {12, 12});
  rig.crosshair = &W::image(cross, Color{1, 1, 1, 0.85f}, 6);
  for (Vec2 arm : {Vec2{0, -20}, Vec2{0, 20}, Vec2{-20, 0}, Vec2{20, 0}}) {
    // The offset picks the shape: {0, -20} has x 0 and gives an upright bar of 3 by 14, while {20,
    // 0} gives a flat one of 14 by 3.
    Vec2 size = arm.x == 0 ? Vec2{3, 14} : Vec2{14, 3};
    W::image(W::box(s, cross, "Arm", {0.5f, 0.5f}, arm, size), Color{1, 1, 1, 0.6f});
  }

  // Hit markers round the crosshair: white ticks for a hit, larger red ticks in a ring for a
  // hit on a head.
  SceneObject& hitMarker = W::box(s, hud, "HitMarker", {0.5f, 0.5f}, {}, {64, 64});
  rig.hitMarker = &W::image(hitMarker, Color{1, 1, 1, 0.95f});
  rig.hitMarker->sprite.name = "hit_marker";
  hitMarker.setActive(false);
  SceneObject& headMarker = W::box(s, hud, "HeadHitMarker", {0.5f, 0.5f}, {}, {88, 88});
  rig.headHitMarker = &W::image(headMarker, Color::rgb(255, 60, 40));
  rig.headHitMarker->sprite.name = "head_hit_marker";
  headMarker.setActive(false);

  // Anchor and pivot are both the bottom left corner and y grows downward, so {40, -40} leaves a
  // margin of 40 on both sides.
  SceneObject& health = W::box(s, hud, "Health", {0, 1}, {40, -40}, {420, 70});
  health.get<RectTransform>()->pivot = {0, 1};
  W::image(health, Color::rgb(10, 12, 16, 0.55f), 12);
  SceneObject& barObj = W::box(s, health, "HealthBar", {0, 0.5f}, {110, 0}, {290, 22});
  barObj.get<RectTransform>()->pivot = {0, 0.5f};
  rig.healthSlider = &barObj.add<Slider>();
  rig.healthSlider->fillColor = Color::rgb(90, 210, 110);
  SceneObject& hpText = W::box(s, health, "HealthText", {0, 0.5f}, {12, 0}, {90, 60});
  rig.healthText = &W::label(s, hpText, "100", 44, Color{1, 1, 1, 1});

  // The panel's top edge is 40 + 110 = 150 above the bottom. FIRE at its built-in place reaches
  // down to 300 - 105 = 195, so a panel over 45 taller would run under it.
  SceneObject& ammo = W::box(s, hud, "Ammo", {1, 1}, {-40, -40}, {360, 110});
  ammo.get<RectTransform>()->pivot = {1, 1};
  W::image(ammo, Color::rgb(10, 12, 16, 0.55f), 12);
  SceneObject& ammoCount = W::box(s, ammo, "Count", {0.5f, 1}, {0, -6}, {340, 62});
  rig.ammoText = &W::label(s, ammoCount, "", 46, Color{1, 1, 1, 1});
  SceneObject& name = W::box(s, ammo, "Name", {0.5f, 0}, {0, 8}, {340, 34});
  rig.weaponNameText = &W::label(s, name, "", 28, Color::rgb(200, 210, 220));

  SceneObject& prompt = W::box(s, hud, "UsePrompt", {0.5f, 0.5f}, {0, 80}, {300, 50});
  rig.usePrompt = &W::label(s, prompt, "", 32, Color::rgb(255, 230, 120));
  prompt.setActive(false);

  SceneObject& fadeCanvas = s.create("ScreenFadeCanvas");
  fadeCanvas.add<Canvas>().sortOrder = kFadeSortOrder;
  SceneObject& fadeImage = W::stretch(s, fadeCanvas, "Fade", {0, 0}, {1, 1});
  Image& black = W::image(fadeImage, Color{0, 0, 0, 0});
  fadeImage.setActive(false);
  // The component sits on the canvas object, which stays active, and not on the image that starts
  // switched off.
  rig.fade = &fadeCanvas.add<ScreenFade>();
  rig.fade->image = &black;

  if (rig.player) {
    rig.player->healthSlider = rig.healthSlider;
    rig.player->healthText = rig.healthText;
    // Read from the label, so a new colour given to the label above carries over.
    rig.player->healthTextNormalColor = rig.healthText->color;
    rig.player->fade = rig.fade;
    rig.player->hurtFlash = rig.hurtFlash;
    rig.player->damageIndicator = rig.damageIndicator;
  }
  if (rig.weapons) {
    rig.weapons->ammoText = rig.ammoText;
    rig.weapons->weaponNameText = rig.weaponNameText;
    rig.weapons->crosshair = rig.crosshair;
    rig.weapons->hitMarker = rig.hitMarker;
    rig.weapons->headHitMarker = rig.headHitMarker;
  }
  if (rig.use) rig.use->prompt = rig.usePrompt;
}

}  // namespace wb
