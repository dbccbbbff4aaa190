#include "platform/scenario/ScenarioConsole.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

bool has(const std::string& text, const std::string& fragment) {
  return text.find(fragment) != std::string::npos;
}

// The console looks into a game another loop runs: what the game logged before a query is
// still there for it, and each query counts its own expectations.
TEST(ScenarioConsole, QueriesSeeTheRunningGameAndCountEachTimeAfresh) {
  Engine engine{[] {
    EngineConfig c;
    c.store = std::make_unique<MemorySettingsStore>();
    return c;
  }()};
  engine.log().line("Wave 1 begins");
  ScenarioConsole console(engine);

  EXPECT_EQ(console.run("store int Money 40\nexpect log \"Wave 1 begins\"\n"),
            "1 passed, 0 failed\n");
  EXPECT_EQ(engine.store().getInt("Money"), 40);
  const std::string failed = console.run("expect store int Money 41\nexpect store int Money 40\n");
  EXPECT_TRUE(has(failed, "console:1: expected")) << failed;
  EXPECT_TRUE(has(failed, "1 passed, 1 failed")) << failed;
  EXPECT_TRUE(has(console.run("expect log \"Wave 1 begins\"\n"), "1 passed")) << "log kept";
}

}  // namespace
}  // namespace wb
