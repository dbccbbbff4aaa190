/*
 * Checks the arenas as the game builds them: enemies must stand out in colour, and their routes
 * must be walkable. The first suite starts level 1 through the shared gameplay fixture and
 * compares the outline of each enemy template with the wall and ground colours. The second sets up
 * its own engine with an in-memory store and asks the scene's navigation grid for paths from the
 * player starts to the waypoints. Both take the scene name as their parameter.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "foundation/StoreKeys.h"
#include "level/LevelManagerScript.h"
#include "platform/kit/NavGrid.h"
#include "platform/kit/WaypointGroup.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "scenes/SceneCatalog.h"
#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

// Straight-line distance between two colours over red, green and blue, with alpha left out: pure
// red (1, 0, 0) and black are 1 apart.
float distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}

// The object itself must carry a MeshRenderer with a material, as neither pointer is checked here.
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
    // One renderer reached through the torso stands for the whole figure, so renaming a part of
    // the Body/Hips/Torso path fails this test too.
    const Color ring = torso->getInChildren<MeshRenderer>()->material->outline;
    // Needed on its own because distance() ignores alpha: a fully transparent ring could otherwise
    // pass on its colour.
    EXPECT_GT(ring.a, 0) << "template " << i;
    EXPECT_GT(distance(ring, wall), 0.5f) << "template " << i;
    EXPECT_GT(distance(ring, ground), 0.5f) << "template " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Arenas, ArenaEnemies,
                         ::testing::Values(sceneNames::kGamePlay4, sceneNames::kGamePlay1,
                                           sceneNames::kGamePlay2),
                         [](const auto& test) {
                           std::string name = test.param;
                           // A gtest name may not contain spaces, so "GamePlay 4" becomes
                           // "GamePlay4". Exactly one space is removed, and a name without any
                           // would make erase throw.
                           name.erase(name.find(' '), 1);
                           return name;
                         });

class ArenaGround : public testing::TestWithParam<const char*> {};

// Every enemy must be able to walk its route and reach the player, and the player every enemy:
// each waypoint and each player start stands on free ground, and a way leads from every start
// to every waypoint.
TEST_P(ArenaGround, EveryWaypointAndStartIsFreeAndReachableFromEveryStart) {
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  config.physicsFactory = makeBulletPhysics;
  Engine engine(std::move(config));
  registerGameScenes(engine);
  // Stored before the scene starts, so that anything reading the level while the scene is built
  // finds 1.
  engine.store().setInt(keys::kLevel, 1);
  engine.startScene(GetParam());
  Scene& scene = engine.scene();
  const NavGrid* grid = scene.findFirst<NavGrid>();
  ASSERT_NE(grid, nullptr);
  const SceneObject* starts = scene.findPath("SpawnPoints");
  ASSERT_NE(starts, nullptr);
  ASSERT_GE(starts->childCount(), 1u);
  std::vector<const SceneObject*> waypoints;
  for (const WaypointGroup* route : scene.findAll<WaypointGroup>())
    for (std::size_t i = 0; i < route->count(); ++i) waypoints.push_back(route->waypoint(i));
  // Without this check and the one on the starts, the loops below could pass by having nothing to
  // test.
  ASSERT_FALSE(waypoints.empty());
  for (const auto& start : starts->children()) {
    const Vec3 from = start->position();
    EXPECT_TRUE(grid->walkable(from)) << start->path();
    for (const SceneObject* w : waypoints) {
      EXPECT_TRUE(grid->walkable(w->position())) << w->path();
      const std::vector<Vec3> way = grid->findPath(from, w->position());
      ASSERT_FALSE(way.empty()) << start->path() << " to " << w->path();
      // The path must end at the waypoint itself, not merely near it. Both heights are set to 0,
      // so only the distance across the ground counts.
      EXPECT_LT(
          Vec3::distance({way.back().x, 0, way.back().z}, {w->position().x, 0, w->position().z}),
          1e-3f)
          << start->path() << " to " << w->path();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFightScene, ArenaGround,
                         testing::Values(sceneNames::kGamePlay4, sceneNames::kGamePlay1,
                                         sceneNames::kGamePlay2, sceneNames::kTutorial),
                         [](const testing::TestParamInfo<const char*>& test) {
                           std::string name;
                           // Keeps letters and digits only, however many spaces the scene name
                           // has. The cast matters because isalnum is undefined for negative char
                           // values.
                           for (char c : std::string(test.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace wb
