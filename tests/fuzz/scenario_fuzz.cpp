// Any text as a scenario file, run by the driver on an engine with one small scene: the line
// splitter and every command's reading of its words must report a bad line, never crash or
// overflow. The kit's commands are left out: they need a level and its physics.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessLoop.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/scenario/ScenarioDriver.h"
#include "platform/store/MemorySettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wb;
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  Engine engine(std::move(config));
  engine.scenes().add("Fuzz", [](Scene& scene) {
    SceneObject& canvas = scene.create("Canvas");
    scene.create("Panel", &canvas);
  });
  engine.startScene("Fuzz");
  HeadlessLoop loop(engine);
  std::ostringstream out;
  ScenarioDriver driver(engine, loop, out);
  driver.runText("fuzz.scenario", std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
