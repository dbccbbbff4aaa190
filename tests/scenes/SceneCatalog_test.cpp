/*
 * Checks that unset scene references are reported by name and that the registered scenes leave
 * none to report. The first test runs every scene in one engine and then searches the log. The
 * second places single behaviours on bare objects, each in a fresh engine with an empty scene, and
 * looks for the message about a given field. Both depend on the words "is not set", so a change to
 * that message has to be made here as well.
 */
#include "scenes/SceneCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "level/EnemySpawnScript.h"
#include "level/FloatingText.h"
#include "level/LevelManagerScript.h"
#include "level/SetPlayerWeapon.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/store/MemorySettingsStore.h"
#include "results/FinalGameOver.h"
#include "scenes/KitRangeReports.h"
#include "shop/MouseOrbitScript.h"
#include "vehiclerun/ChaseCamera.h"
#include "vehiclerun/Speedometer.h"

namespace wb {
namespace {

// Makes a new config on each call, because the store is held by a unique_ptr and moves into the
// one engine that takes it.
EngineConfig config() {
  EngineConfig c;
  c.store = std::make_unique<MemorySettingsStore>();
  c.physicsFactory = makeBulletPhysics;
  return c;
}

// For class Speedometer and field run, the text looked for is: Speedometer: scene field "run" is
// not set.
bool loggedUnset(const Log& log, const std::string& className, const std::string& field) {
  return log.containsSinceMark(className + ": scene field \"" + field + "\" is not set");
}

TEST(SceneCatalog, EverySceneWiresTheReferencesItsBehavioursNeed) {
  Engine engine(config());
  registerGameScenes(engine);
  const std::vector<std::string> names = engine.scenes().names();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    ASSERT_TRUE(engine.startScene(name)) << name;
    // Two seconds of game time per scene, so that behaviours which first run or appear a little
    // later can report as well.
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
  }
  // One pass covers all the scenes, since they ran in the same engine and wrote to the same log.
  for (const std::string& line : engine.log().lines())
    EXPECT_EQ(line.find("is not set"), std::string::npos) << line;
}

// A behaviour placed with none of its references set names an unset one once, and never a
// field it fills itself or that the shipped scenes leave unset on purpose.
TEST(SceneCatalog, BehavioursNameTheirUnsetReferencesWhenCreated) {
  struct Case {
    const char* className;
    Template place;
    const char* reported;
    const char* notReported;  // nullptr: every reference is required
  };
  // Turns a callable that adds one behaviour into a Template. The callable is captured by value,
  // so the template stays usable after this helper returns, and the parent argument is ignored.
  auto one = [](auto add) -> Template {
    return [add](Scene& scene, SceneObject*) -> SceneObject& {
      SceneObject& o = scene.create("Bare");
      add(o);
      return o;
    };
  };
  // SetPlayerWeapon is given a list with one null entry so that there is an element to name,
  // weapons[0].
  const Case cases[] = {
      {"LevelManagerScript", one([](SceneObject& o) { o.add<LevelManagerScript>(); }), "pauseBtn",
       "cutScene"},
      {"FinalGameOver", one([](SceneObject& o) { o.add<FinalGameOver>(); }), "LevelFailed",
       nullptr},
      {"EnemySpawnScript", one([](SceneObject& o) { o.add<EnemySpawnScript>(); }), "enemyCountText",
       "killedEnemiesText"},
      {"SetPlayerWeapon", one([](SceneObject& o) { o.add<SetPlayerWeapon>().weapons = {nullptr}; }),
       "weapons[0]", nullptr},
      {"FloatingText", one([](SceneObject& o) { o.add<FloatingText>(); }), "animator",
       "damageText"},
      {"MouseOrbitScript", one([](SceneObject& o) { o.add<MouseOrbitScript>(); }), "target",
       nullptr},
      {"Speedometer", one([](SceneObject& o) { o.add<Speedometer>(); }), "run", nullptr},
      {"ChaseCamera", one([](SceneObject& o) { o.add<ChaseCamera>(); }), "run", nullptr},
      {"KitRangeReports", one([](SceneObject& o) { o.add<KitRangeReports>(); }), "scoreText",
       nullptr},
  };
  for (const Case& c : cases) {
    Engine engine(config());
    engine.scenes().add("Empty", [](Scene&) {});
    ASSERT_TRUE(engine.startScene("Empty"));
    // Cleared after the scene has started, so what is found below comes from placing the
    // behaviour.
    engine.log().clear();
    engine.scene().instantiate(c.place, {});
    EXPECT_TRUE(loggedUnset(engine.log(), c.className, c.reported)) << c.className;
    if (c.notReported) {
      EXPECT_FALSE(loggedUnset(engine.log(), c.className, c.notReported)) << c.className;
    }
  }
}

}  // namespace
}  // namespace wb
