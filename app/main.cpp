#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "bot/Autoplay.h"
#include "foundation/KeyBindingSettings.h"
#include "foundation/StoreKeys.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/kit/KitScenarioCommands.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/runtime/Display.h"
#include "platform/runtime/Engine.h"
#include "platform/scenario/ScenarioDriver.h"
#include "platform/store/DataDir.h"
#include "platform/store/MemorySettingsStore.h"
#ifdef WB_BROWSER_STORE
#include "platform/store/BrowserRecordStorage.h"
#include "platform/store/RecordSettingsStore.h"
#else
#include "platform/store/SqliteSettingsStore.h"
#endif
#include "scenes/SceneCatalog.h"

#if defined(WB_HAVE_WINDOW) && __has_include("platform/window/WindowApp.h")
#include "platform/window/WindowApp.h"
#define WB_WINDOW_APP 1
#endif

namespace wb {
namespace {

constexpr const char* kDemoScene = "DemoSplash";
constexpr double kDemoSeconds = 6;
constexpr double kHeadlessPlaySeconds = 10;
constexpr const char* kNoDisplay =
    "No display (DISPLAY and WAYLAND_DISPLAY unset): the runtime demo plays headless. For the "
    "game's window run it on a desktop, or in a virtual display with xvfb-run.";

#ifdef WB_BROWSER_STORE
// In the browser a data directory names a storage namespace; this one holds the player's own.
constexpr const char* kBrowserNamespace = "wavebreak";
#else
constexpr const char* kKillAtVariable = "WAVEBREAK_STORE_KILL_AT";

// The crash tests' hook: WAVEBREAK_STORE_KILL_AT=N ends the game at the store's Nth write
// point, as a kill would (SqliteSettingsStore::exitAtWritePoint).
void armStoreKill(SqliteSettingsStore& store) {
  const char* text = std::getenv(kKillAtVariable);
  if (!text || !*text) return;
  int n = 0;
  const char* end = text + std::strlen(text);
  auto [rest, error] = std::from_chars(text, end, n);
  if (error != std::errc() || rest != end || n < 1) {
    std::fprintf(stderr, "wavebreak: %s wants a write point from 1 up, got \"%s\"; ignored\n",
                 kKillAtVariable, text);
    return;
  }
  store.exitAtWritePoint(n);
}
#endif

// Progress lives in the SQLite store in `dataDir` (the default one when empty); in the browser,
// in the page's local storage under the namespace `dataDir` names. Runs that should leave no
// trace (scenarios, the demo) keep it in memory unless a directory is named.
std::unique_ptr<SettingsStore> openStore(const std::string& dataDir, bool memoryUnlessNamed) {
  if (dataDir.empty() && memoryUnlessNamed) return std::make_unique<MemorySettingsStore>();
  auto log = [](const std::string& line) { std::fprintf(stderr, "store: %s\n", line.c_str()); };
#ifdef WB_BROWSER_STORE
  return std::make_unique<RecordSettingsStore>(makeBrowserRecordStorage(),
                                               dataDir.empty() ? kBrowserNamespace : dataDir, log);
#else
  auto store =
      std::make_unique<SqliteSettingsStore>(dataDir.empty() ? defaultDataDir() : dataDir, log);
  armStoreKill(*store);
  return store;
#endif
}

EngineConfig engineConfig(const CommandLineOptions& o, std::unique_ptr<SettingsStore> store) {
  EngineConfig config;
  config.store = std::move(store);
  if (o.seed) config.seed = *o.seed;
  config.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
  config.physicsFactory = makeBulletPhysics;
  return config;
}

#ifdef WB_WINDOW_APP
// --render-scale wins over the player's setting for this run.
std::optional<float> windowRenderScale(const CommandLineOptions& o) {
  if (!o.renderScale) return std::nullopt;
  return static_cast<float>(*o.renderScale);
}
#endif

std::unique_ptr<Engine> makeEngine(EngineConfig config) {
  auto engine = std::make_unique<Engine>(std::move(config));
  registerGameScenes(*engine);
  loadKeyBindings(*engine);
  return engine;
}

// The scene to start in: --scene, --demo, or the first scene of the game (the demo splash
// while the game's own splash is not registered).
std::string startSceneName(Engine& engine, const CommandLineOptions& o, std::string& error) {
  if (!o.scene.empty()) {
    if (!engine.scenes().find(o.scene)) {
      std::string names;
      for (const auto& n : engine.scenes().names()) names += (names.empty() ? "" : ", ") + n;
      error = "no scene named \"" + o.scene + "\" (scenes: " + names + ")";
    }
    return o.scene;
  }
  if (o.demo) return kDemoScene;
  if (engine.scenes().find(kFirstScene)) return kFirstScene;
  engine.log().line(std::string("No scene \"") + kFirstScene + "\" yet; starting in \"" +
                    kDemoScene + "\"");
  return kDemoScene;
}

// Runs the engine headless for a while and prints what happens: log lines as they are
// written and scene changes, each with its real time.
int runHeadlessWatch(Engine& engine, const CommandLineOptions& o, double seconds) {
  HeadlessLoop loop(engine, o.fps);
  for (const std::string& line : engine.log().lines())
    std::printf("[%7.3f s] %s\n", engine.time().realTime, line.c_str());
  engine.log().setSink([&](const std::string& line) {
    std::printf("[%7.3f s] %s\n", engine.time().realTime, line.c_str());
  });
  std::string scene = engine.scene().name();
  std::printf("[%7.3f s] scene \"%s\"\n", engine.time().realTime, scene.c_str());
  engine.addFrameObserver([&] {
    if (engine.scene().name() == scene) return;
    scene = engine.scene().name();
    std::printf("[%7.3f s] scene \"%s\"\n", engine.time().realTime, scene.c_str());
  });
  loop.runUntil([&] { return engine.app().quitRequested(); }, seconds);
  std::printf("%lld frames, %.3f s of real time, %.3f s of game time, scene \"%s\"\n",
              static_cast<long long>(loop.framesRun()), engine.time().realTime, engine.time().time,
              engine.scene().name().c_str());
  engine.log().setSink({});
  return 0;
}

// A scenario runs headless on a fresh in-memory store, or on the saved progress in --data-dir.
// It starts on an empty scene (or --scene) and loads what it needs itself.
int runScenario(const CommandLineOptions& o) {
  auto engine = makeEngine(engineConfig(o, openStore(o.dataDir, true)));
  if (!o.scene.empty()) {
    std::string error;
    startSceneName(*engine, o, error);
    if (!error.empty()) {
      std::fprintf(stderr, "wavebreak: %s\n", error.c_str());
      return 2;
    }
    engine->startScene(o.scene);
  }
  HeadlessLoop loop(*engine, o.fps);
  ScenarioDriver driver(*engine, loop, std::cout);
  addKitScenarioCommands(driver);
  int result = driver.runFile(o.scenario, !o.screenshot.empty());
  if (o.screenshot.empty()) return result;
    // The frame left after the scenario, so a scenario can set up the state to be shown.
#ifdef WB_WINDOW_APP
  std::string problem;
  if (!saveScreenshot(*engine, o.width, o.height, o.screenshot, problem, windowRenderScale(o))) {
    std::fprintf(stderr, "wavebreak: screenshot failed: %s\n", problem.c_str());
    return 1;
  }
  std::printf("saved %s\n", o.screenshot.c_str());
  return result;
#else
  std::fprintf(stderr, "wavebreak: --screenshot needs the window back end, not built\n");
  return 1;
#endif
}

// `--autoplay`: the bot in bot/Autoplay.h plays from here (runAutoplay with the mode, level
// and level count of the command line). Started in the garage (`--scene "Main Menu"`), it
// drives timed vehicle runs instead.
AutoplayOptions autoplayOptions(const CommandLineOptions& o) {
  return {.mode = o.mode,
          .level = o.level,
          .levels = o.levels,
          .humanBot = o.botProfile == "human",
          .vehicleRun = o.scene == sceneNames::kMainMenuSpaced};
}

int runAutoplayMode(Engine& engine, const CommandLineOptions& o) {
  return runAutoplay(engine, autoplayOptions(o));
}

#ifdef WB_WINDOW_APP
// `--autoplay --frame-stats`: the bot plays in the window, so the frame times are those of
// real play; the window closes when the run ends or after --seconds.
int runAutoplayWindow(Engine& engine, const CommandLineOptions& o, WindowOptions window) {
  AutoplayOptions options = autoplayOptions(o);
  options.headless = false;
  Autoplay autoplay(engine, options, std::cout);
  autoplay.addRouteSteps();
  autoplay.begin();
  engine.addFrameObserver([&] {
    bool timeUp = o.seconds > 0 && engine.time().realTime >= o.seconds;
    if (!autoplay.afterFrame() || timeUp) engine.app().quit();
  });
  int code = runWindow(engine, window);
  return code ? code : autoplay.exitCode();
}
#endif

// Play: a window when there is one, else headless. The demo and a run without a display
// forget progress; everything else keeps it in the SQLite store.
int runPlay(const CommandLineOptions& o) {
  [[maybe_unused]] bool window = false;
  std::string fallback;  // why a window run turned headless
#ifdef WB_WINDOW_APP
  const bool autoplayWindow = o.autoplay && o.frameStats;
  window = !o.headless && o.screenshot.empty() && (!o.autoplay || autoplayWindow) && hasDisplay();
  if (!o.headless && !window && o.screenshot.empty() && !o.autoplay) fallback = kNoDisplay;
#else
  if (!o.screenshot.empty()) {
    std::fprintf(stderr, "wavebreak: --screenshot needs the window back end, not built\n");
    return 1;
  }
  if (!o.headless && !o.autoplay)
    fallback = hasDisplay() ? "Window back end not built: running headless." : kNoDisplay;
#endif
  const bool demo = o.demo || (!fallback.empty() && !hasDisplay());
  EngineConfig config = engineConfig(o, openStore(o.dataDir, demo));
#ifdef WB_WINDOW_APP
  if (window) {
    config.audio = createWindowAudioDevice();
    config.app = createWindowAppServices();
  }
#endif
  auto engine = makeEngine(std::move(config));
  std::string error;
  CommandLineOptions chosen = o;
  chosen.demo = demo;
  std::string start = startSceneName(*engine, chosen, error);
  if (!error.empty()) {
    std::fprintf(stderr, "wavebreak: %s\n", error.c_str());
    return 2;
  }
  engine->startScene(start);
#ifdef WB_WINDOW_APP
  WindowOptions options;
  options.width = o.width;
  options.height = o.height;
  options.fullscreen = o.fullscreen;
  options.dataDir = o.dataDir;
  options.frameStats = o.frameStats;
  options.renderScale = windowRenderScale(o);
  if (window && o.autoplay) return runAutoplayWindow(*engine, o, options);
#endif
  if (o.autoplay) return runAutoplayMode(*engine, o);
#ifdef WB_WINDOW_APP
  if (!o.screenshot.empty()) {
    std::string problem;
    if (!saveScreenshot(*engine, o.width, o.height, o.screenshot, problem, windowRenderScale(o))) {
      std::fprintf(stderr, "wavebreak: screenshot failed: %s\n", problem.c_str());
      return 1;
    }
    std::printf("saved %s\n", o.screenshot.c_str());
    return 0;
  }
  if (window) return runWindow(*engine, options);
#endif
  if (!fallback.empty()) std::puts(fallback.c_str());
  double seconds = o.seconds > 0 ? o.seconds : demo ? kDemoSeconds : kHeadlessPlaySeconds;
  return runHeadlessWatch(*engine, o, seconds);
}

}  // namespace
}  // namespace wb

int main(int argc, char** argv) {
  using namespace wb;
  CommandLine::Result parsed = CommandLine::parse(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "wavebreak: %s\n", parsed.error.c_str());
    return 2;
  }
  const CommandLineOptions& o = parsed.options;
  if (o.help) {
    std::fputs(CommandLine::help().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts(CommandLine::version());
    return 0;
  }
  if (!o.scenario.empty()) return runScenario(o);
  return runPlay(o);
}
