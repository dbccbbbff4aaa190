/*
 * Runs the level manager in real scenes and checks pausing on lost focus, refusal of levels
 * without a table row, waves with too few routes, the contents of each arena and the placement of
 * the player. Each startLevel replaces the engine, and manager() and counter() look up the current
 * instance on each call, so one test can go through several levels, scenes or seeds.
 */
#include "level/LevelManagerScript.h"

#include <cmath>
#include <set>
#include <utility>

#include "platform/render/Camera.h"
#include "platform/ui/TextLabel.h"
#include "tests/level/GameplayFixture.h"

namespace wb {
namespace {

using LevelManagerTest = GameplayFixture;

TEST_F(LevelManagerTest, LosingFocusMidLevelPausesAndComingBackStaysPaused) {
  startLevel(1);
  manager().HelpOKButton();
  frames(2);
  engine->notifyFocus(false);
  EXPECT_TRUE(manager().ispaused);
  EXPECT_TRUE(manager().pausePanel->activeSelf());
  EXPECT_EQ(engine->timeScale(), 0);
  // Regaining focus must not resume by itself; the frames after it give a delayed resume the
  // chance to show.
  engine->notifyFocus(true);
  frames(3);
  EXPECT_TRUE(manager().ispaused);
  EXPECT_EQ(engine->timeScale(), 0);
}

TEST_F(LevelManagerTest, LosingFocusAfterTheLevelEndedDoesNotPause) {
  startLevel(1);
  manager().HelpOKButton();
  manager().LevelFailed();
  engine->notifyFocus(false);
  EXPECT_FALSE(manager().ispaused);
}

TEST_F(LevelManagerTest, LevelOutsideTheTableShowsWhyAndStartsNothing) {
  // A negative "Level" is repaired to 0 ("no level") as it is read.
  for (auto [level, shown] : {std::pair{0, 0}, {21, 21}, {-3, 0}}) {
    // The table ends at level 20, so 21 is the first level past it. For -3 the message has to name
    // level 0, the repaired value.
    startLevel(level);
    EXPECT_FALSE(manager().sessionRunning()) << level;
    EXPECT_TRUE(manager().levelErrorDialogue->activeSelf()) << level;
    EXPECT_NE(manager().levelErrorText->text.find("Level " + std::to_string(shown)),
              std::string::npos)
        << manager().levelErrorText->text;
    seconds(4);
    EXPECT_EQ(counter().enemyCount, 0) << "no wave is released";
  }
}

TEST_F(LevelManagerTest, TooFewRoutesReleaseWhatFitsAndSayWhyOnce) {
  startLevel(1);
  // With one route left, a wave of two releases a single enemy. The first wave and the one from
  // NextWave therefore give 1 + 1 = 2.
  manager().wayPoints.resize(1);  // level 1 sends 2 a wave
  manager().NextWave();
  seconds(3.1);
  EXPECT_EQ(counter().enemyCount, 2) << "one enemy from each of the two waves";
  // The matching lines are counted, not just searched for, because both waves fall short and the
  // second must not repeat the message.
  int messages = 0;
  for (const std::string& line : engine->log().lines())
    if (line.find("2 enemies need as many wayPoints groups, the scene has 1") != std::string::npos)
      ++messages;
  EXPECT_EQ(messages, 1);
}

TEST_F(LevelManagerTest, EveryArenaHasTheSpawnPointsAndRoutesItsTableNeeds) {
  const char* scenes[] = {sceneNames::kGamePlay4, sceneNames::kGamePlay1, sceneNames::kGamePlay2};
  for (const char* scene : scenes) {
    startLevel(1, scene);
    EXPECT_GE(manager().spawnPoints.size(), 5u) << scene;
    // Without rows largestWave would stay 0 and the route check below would pass for any scene.
    ASSERT_FALSE(manager().levels.empty()) << scene << ": no level table, so nothing to check";
    int largestWave = 0;
    for (const LevelsData& row : manager().levels)
      largestWave = std::max(largestWave, row.enemiesCount);
    EXPECT_GE(manager().wayPoints.size(), static_cast<std::size_t>(largestWave)) << scene;
    EXPECT_FALSE(engine->scene().findWithTag("Usable").empty()) << scene;
    EXPECT_TRUE(manager().levelTableErrors.empty()) << manager().levelTableErrors;
  }
}

TEST_F(LevelManagerTest, ThePlayerStandsAndLooksAsTheDrawnSpawnPointFaces) {
  std::set<int> drawn;
  // The loop variable is the fixture's own seed field, which startLevel passes to the engine, so
  // each round can draw another spawn point.
  for (seed = 1; seed <= 12; ++seed) {
    startLevel(2);
    frames(2);  // the player's own steps run once more after the placement
    const SceneObject& spawn = *manager().spawnPoints[static_cast<std::size_t>(manager().rIndx)];
    const SceneObject& player = *manager().fpsPlayer;
    // Turning the unit z vector by each rotation gives the direction that the object faces.
    const Vec3 facing = spawn.rotation() * Vec3{0, 0, 1};
    const Vec3 looking = player.getInChildren<Camera>()->object().rotation() * Vec3{0, 0, 1};
    const Vec3 step = player.position() - spawn.position();
    // Only x and z are compared, so the player's height may differ from the spawn point's.
    EXPECT_LT(std::hypot(step.x, step.z), 0.01f) << "spawn " << manager().rIndx;
    // The dot product of two unit vectors is the cosine of their angle, so 0.999 allows about 2.6
    // degrees.
    EXPECT_GT(facing.dot(looking), 0.999f) << "spawn " << manager().rIndx;
    drawn.insert(manager().rIndx);
  }
  EXPECT_GE(drawn.size(), 3u) << "the seeds draw too few spawn points to show the fault";
}

}  // namespace
}  // namespace wb
