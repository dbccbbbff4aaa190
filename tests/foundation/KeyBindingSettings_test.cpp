/*
 * Checks how key bindings pass between the settings store and the input system, first with an
 * in-memory store and then across two runs of the real game. A stored 0 stands for the action's
 * default key, other values are checked on loading, and saving writes only what differs from the
 * store. The last test shares one data directory between two game processes, so the binding can
 * reach the second only through saved progress.
 */
#include "foundation/KeyBindingSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"
#include "tests/platform/RunGame.h"

namespace wb {
namespace {

std::unique_ptr<Engine> memoryEngine() {
  EngineConfig c;
  c.store = std::make_unique<MemorySettingsStore>();
  return std::make_unique<Engine>(std::move(c));
}

// Searches all lines logged so far, so it suits an engine made fresh for the case at hand.
bool logged(Engine& e, const std::string& part) {
  for (const std::string& line : e.log().lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST(KeyBindingSettings, StoredKeysAreReadThroughTheCheckedPathAndBadOnesKeepTheDefault) {
  struct Case {
    const char* what;
    // The raw number in the store. -4 is repaired to 0 and so reads as the default R, while 9999
    // is brought down to the last key, MouseRight.
    std::int32_t stored;
    Key reload;          // reload's key after loading
    const char* logged;  // a fragment of the log line, or "" for none
  };
  const Case cases[] = {
      {"never written", 0, Key::R, ""},
      {"a key", static_cast<int>(Key::T), Key::T, ""},
      {"below every key", -4, Key::R, "repaired to 0"},
      {"past every key", 9999, Key::MouseRight, "repaired to"},
      {"a window key", static_cast<int>(Key::F5), Key::R, "cannot be bound"},
      {"Escape", static_cast<int>(Key::Escape), Key::R, "cannot be bound"},
  };
  for (const Case& c : cases) {
    auto engine = memoryEngine();
    engine->store().setInt("Settings.Key.Reload", c.stored);
    engine->input().bindings().bind(Action::Reload, Key::Z);  // what a previous load left
    loadKeyBindings(*engine);
    EXPECT_EQ(engine->input().bindings().key(Action::Reload), c.reload) << c.what;
    const bool wantLine = *c.logged != '\0';
    // A case without a fragment demands an entirely empty log, so an unexpected repair message
    // fails it too.
    EXPECT_EQ(wantLine ? logged(*engine, c.logged) : engine->log().lines().empty(), true) << c.what;
  }
}

TEST(KeyBindingSettings, TwoStoredActionsOnOneKeyEndWithTheLaterAndASwap) {
  auto engine = memoryEngine();
  engine->store().setInt("Settings.Key.Reload", static_cast<int>(Key::T));
  engine->store().setInt("Settings.Key.Jump", static_cast<int>(Key::T));
  // Reload takes T first; Jump then claims T, and Reload gets the key Jump held until then, Space.
  loadKeyBindings(*engine);
  const KeyBindings& b = engine->input().bindings();
  EXPECT_EQ(b.key(Action::Jump), Key::T);
  EXPECT_EQ(b.key(Action::Reload), Key::Space);
}

TEST(KeyBindingSettings, SavingWritesChangesOnlyAndDefaultsAsZero) {
  auto engine = memoryEngine();
  // The store says F while the live binding is still the default, so saving has to put 0 over the
  // old choice.
  engine->store().setInt("Settings.Key.Use", static_cast<int>(Key::F));
  engine->input().bindings().bind(Action::Reload, Key::T);
  saveKeyBindings(*engine);
  EXPECT_EQ(engine->store().getInt("Settings.Key.Reload"), static_cast<int>(Key::T));
  EXPECT_EQ(engine->store().getInt("Settings.Key.Use"), 0) << "use is back on its default";
  std::size_t written = 0;
  for (const StoreEntry& e : engine->store().entries())
    if (e.key.starts_with(keys::kKeyBindingPrefix)) ++written;
  EXPECT_EQ(written, 2u) << "only the keys that changed";
}

// The game started again on the same saved progress plays with the keys chosen before.
TEST(KeyBindingSettings, ARebindingOnTheControlsScreenSurvivesARestart) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "wb-key-binding-restart";
  // Cleared before use, so settings left by a run that stopped early cannot decide the outcome.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  // Clicking the Jump row makes it wait for a key, and the next key pressed, J, becomes the
  // binding shown on the row.
  const std::string rebind = write("rebind.scenario", R"(load "MainMenu"
frames 1
click "Canvas/MainMenuPanel/Settings"
click "Canvas/MainMenuPanel/SettingsDialogue/Card/Controls"
frames 1
click "Canvas/ControlsPanel/Jump"
key J down
frames 1
key J up
expect text "Canvas/ControlsPanel/Jump/Key" "J"
)");
  // Closes the help, lets the player settle for half a second and presses J. The player leaving
  // the ground proves that the new key is in force.
  const std::string play = write("play.scenario", R"(store int Mode 0
store int Level 1
load "GamePlay 4"
frames 1
call LevelManagerScript HelpOKButton
seconds 0.5
key J down
frames 2
key J up
expect field PlayerMotor grounded == false
)");
  const std::string data = " --headless --data-dir " + (dir / "data").string() + " --scenario ";
  GameRun first = runGame(data + rebind);
  // Fatal on failure, since the second run means nothing unless the first one saved the binding.
  ASSERT_EQ(first.exitCode, 0) << first.output;
  GameRun second = runGame(data + play);
  EXPECT_EQ(second.exitCode, 0) << second.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wb
