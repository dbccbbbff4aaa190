// Per-frame cost of the runtime itself, the floor under every scene: a frame over many
// behaviours whose Update does nothing, and the resume of routines that wait a frame. Both
// are reported per behaviour or routine (ns_per_behaviour, ns_per_resume); the frame's fixed
// cost is spread over them, so large counts show the per-item cost.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Engine.h"
#include "platform/store/MemorySettingsStore.h"

namespace wb {
namespace {

class Idle : public Behaviour {
 public:
  const char* className() const override { return "Idle"; }
  void Update() override {}
};

class Looper : public Behaviour {
 public:
  const char* className() const override { return "Looper"; }
  void Start() override { startRoutine(loop()); }
  Routine loop() {
    for (;;) co_await NextFrame{};
  }
};

std::unique_ptr<Engine> engineWith(int count, bool routines) {
  EngineConfig config;
  config.store = std::make_unique<MemorySettingsStore>();
  auto engine = std::make_unique<Engine>(std::move(config));
  engine->scenes().add("Bench", [count, routines](Scene& s) {
    // Spread over a few parents, as scenes group their objects.
    SceneObject* group = nullptr;
    for (int i = 0; i < count; ++i) {
      if (i % 100 == 0) group = &s.create("group");
      SceneObject& o = s.create("o", group);
      if (routines)
        o.add<Looper>();
      else
        o.add<Idle>();
    }
  });
  engine->startScene("Bench");
  engine->frame(1.0 / 60);  // Start (and the first wait) out of the way
  return engine;
}

void perItem(benchmark::State& state, const char* counter, bool routines) {
  const int count = static_cast<int>(state.range(0));
  auto engine = engineWith(count, routines);
  for (auto _ : state) engine->frame(1.0 / 60);
  state.counters[counter] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameOfIdleBehaviours(benchmark::State& state) {
  perItem(state, "ns_per_behaviour", false);
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each routine waits one frame and is resumed every frame: scheduler walk plus resume.
void BM_RoutineResume(benchmark::State& state) {
  perItem(state, "ns_per_resume", true);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb
