#include <gtest/gtest.h>

#include <cmath>

#include "level/LevelManagerScript.h"
#include "platform/render/MeshRenderer.h"
#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

float distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

Color colourOf(SceneObject& o) {
  return o.get<MeshRenderer>()->material->color;
}

// In every gameplay arena each kind of enemy is ringed in a colour far from the arena's
// walls and ground, so a figure reads against either.
struct ArenaEnemies : GameplayFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(ArenaEnemies, EveryEnemyIsRingedInAColourFarFromTheWallsAndTheGround) {
  startLevel(1, GetParam());
  Scene& scene = engine->scene();
  const Color wall = colourOf(*scene.find("WallNorth"));
  const Color ground = colourOf(*scene.find("Ground"));
  const auto& templates = manager().instantiateEnemy;
  ASSERT_FALSE(templates.empty());
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SceneObject& enemy = scene.instantiate(templates[i], {{0, -50, 0}, {}});
    SceneObject* torso = enemy.findChild("Body/Hips/Torso");
    ASSERT_NE(torso, nullptr);
    const Color ring = torso->getInChildren<MeshRenderer>()->material->outline;
    EXPECT_GT(ring.a, 0) << "template " << i;
    EXPECT_GT(distance(ring, wall), 0.5f) << "template " << i;
    EXPECT_GT(distance(ring, ground), 0.5f) << "template " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaEnemies,
                         ::testing::Values(sceneNames::kGamePlay4, sceneNames::kGamePlay1,
                                           sceneNames::kGamePlay2),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(name.find(' '), 1);
                           return name;
                         });

}  // namespace
}  // namespace wb
