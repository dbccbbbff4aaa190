// What a level costs. Per frame, with 20 and with 200 live enemies: the game's own logic (the
// level manager's countdown and HUD upkeep and the enemy recount, game_logic) and the whole
// frame with the kit's AI and physics (whole_frame); the player's per-frame look for a screen
// over play (the UI hit test at the screen's centre). And a whole level played by the autoplay
// bot headless, reported as how many times faster than real time it runs (x_real_time): level 1
// of the first mode, and a two-minute level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "bench/BenchLevels.h"
#include "bot/Autoplay.h"
#include "level/EnemySpawnScript.h"
#include "level/LevelManagerScript.h"
#include "platform/kit/FpsPlayer.h"
#include "platform/kit/PlayerControls.h"
#include "platform/runtime/Engine.h"

namespace wb {
namespace {

void BM_GameLogicPerFrame(benchmark::State& state) {
  auto engine = levelWithEnemies(static_cast<int>(state.range(0)));
  LevelManagerScript& m = *LevelManagerScript::instance.get();
  EnemySpawnScript& counter = *EnemySpawnScript::instance.get();
  for (auto _ : state) {
    counter.Update();
    m.Update();
    benchmark::DoNotOptimize(counter.enemyCount);
  }
  state.counters["live_enemies"] = counter.enemyCount;
  state.SetLabel("game_logic");
}
BENCHMARK(BM_GameLogicPerFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_WholeFramePerFrame(benchmark::State& state) {
  auto engine = levelWithEnemies(static_cast<int>(state.range(0)));
  for (auto _ : state) engine->frame(1.0 / 60);
  state.counters["live_enemies"] = EnemySpawnScript::instance->enemyCount;
  state.SetLabel("whole_frame");
}
BENCHMARK(BM_WholeFramePerFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ModalScreenCheck(benchmark::State& state) {
  auto engine = levelWithEnemies(20);
  PlayerControls& controls = *engine->scene().findFirst<PlayerControls>();
  for (auto _ : state) benchmark::DoNotOptimize(controls.modalScreenUp());
}
BENCHMARK(BM_ModalScreenCheck)->Unit(benchmark::kMicrosecond);

// Plays one level with the bot as the game's own headless loop does and reports how many
// times faster than real time it ran.
template <class Frame>
void botPlays(benchmark::State& state, int mode, int level, Frame afterFrame) {
  double gameSeconds = 0, realSeconds = 0;
  for (auto _ : state) {
    auto engine = gameEngine();
    std::ostringstream out;
    Autoplay bot(*engine, {.mode = mode, .level = level, .levels = 1}, out);
    const auto start = std::chrono::steady_clock::now();
    bot.begin();
    while (bot.afterFrame() && afterFrame(*engine)) engine->frame(1.0 / 60);
    realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += engine->time().realTime;  // headless: the level's own clock
    if (bot.exitCode() > 0) state.SkipWithError("the bot did not finish the level");
  }
  state.counters["x_real_time"] = gameSeconds / realSeconds;
  state.counters["level_seconds"] = gameSeconds / static_cast<double>(state.iterations());
}

void BM_AutoplayWholeLevel(benchmark::State& state) {
  botPlays(state, 0, 1, [](Engine&) { return true; });
}
BENCHMARK(BM_AutoplayWholeLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// Level 7 of the third mode, its whole two-minute countdown: six enemies a wave. The bot's
// pistol cannot keep it alive that long, so the player is healed whenever it runs low, and the
// run ends with the countdown (the bot may leave enemies standing, which would hold the level
// open for good). live_enemies is the mean over the frames.
void BM_BotLevel2Minutes(benchmark::State& state) {
  double enemyFrames = 0, frames = 0;
  botPlays(state, 2, 7, [&](Engine& engine) {
    if (FpsPlayer* p = engine.scene().findFirst<FpsPlayer>(true); p && p->hitPoints < 30)
      p->hitPoints = p->maximumHitPoints;
    LevelManagerScript* m = LevelManagerScript::instance.get();
    EnemySpawnScript* enemies = EnemySpawnScript::instance.get();
    enemyFrames += enemies ? enemies->enemyCount : 0;
    ++frames;
    return !m || engine.time().time < 1 || m->mytime > 0;
  });
  state.counters["live_enemies"] = enemyFrames / frames;
}
BENCHMARK(BM_BotLevel2Minutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace wb
