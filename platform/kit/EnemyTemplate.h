#pragma once

#include <functional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/runtime/Template.h"

namespace wb {

// What an enemy looks like and how it dies. Heights in metres; `hitPoints` 0 takes the tuned
// value from content/kit_enemy.ini.
struct EnemyLook {
  std::string name = "Enemy";
  Color uniform = Color::rgb(88, 96, 64);
  Color trousers = Color::rgb(60, 62, 54);
  Color skin = Color::rgb(214, 170, 135);
  Color helmet = Color::rgb(70, 78, 52);
  Color outline{0, 0, 0, 0};  // round the body's silhouette while it lives; alpha 0: none
  float scale = 1;
  float hitPoints = 0;
  bool ragdoll = true;  // false: dies through a replacement body, with no kill report
};

// A humanoid enemy of primitive parts. Tree: root (EnemyAI, EnemyDamage, Ragdoll, SoundSource)
// > "Body", the living body (parts Hips, Torso, Head, arms and legs, each with a collider and a
// BodyPart; the head carries the headshot sound; a gun; a floating health bar whose Slider is
// `enemySlider`). `decorate` runs on the living body while the template is built, before any
// of it wakes: the game puts its enemy marker there, so a dead enemy stops counting at once.
Template makeEnemyTemplate(const EnemyLook& look = {},
                           std::function<void(SceneObject& livingBody)> decorate = {});

}  // namespace wb
