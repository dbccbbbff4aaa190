// Cost of settings writes as the game sees them: the SQLite store commits and syncs each write,
// or each group of writes, before returning, so its tail latency is what a button press that
// saves progress waits for. The memory store is the floor. p50 and p99 are reported in
// microseconds as counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/StoreTransaction.h"

namespace wb {
namespace {

// The keys a results screen writes in one go, cycled so that writes land on several rows.
const char* const kKeys[] = {"TotalEarning", "UnlockedLevel1", "Level", "Rateus"};

// One iteration writes one key, or, grouped, all four keys as one transaction.
void runWrites(benchmark::State& state, SettingsStore& store, bool grouped = false) {
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  std::int32_t value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (grouped) {
      StoreTransaction results(store);
      for (const char* key : kKeys) store.setInt(key, value);
    } else {
      store.setInt(kKeys[value % 4], value);
    }
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    ++value;
  }
  std::sort(micros.begin(), micros.end());
  auto percentile = [&](double p) {
    return micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))];
  };
  state.counters["p50_us"] = percentile(0.50);
  state.counters["p99_us"] = percentile(0.99);
}

void runSqliteWrites(benchmark::State& state, bool grouped) {
  char name[] = "/tmp/wb-store-bench-XXXXXX";
  if (!mkdtemp(name)) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    SqliteSettingsStore store(name,
                              [&](const std::string& line) { state.SkipWithError(line.c_str()); });
    runWrites(state, store, grouped);
  }
  std::error_code ec;
  std::filesystem::remove_all(name, ec);
}

void BM_SqliteStoreWrite(benchmark::State& state) {
  runSqliteWrites(state, false);
}
// Real time: the write waits on the disk sync, which costs the thread no CPU.
BENCHMARK(BM_SqliteStoreWrite)->Iterations(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The results screen's four values in one transaction: one sync instead of four.
void BM_SqliteStoreGroupOfFour(benchmark::State& state) {
  runSqliteWrites(state, true);
}
BENCHMARK(BM_SqliteStoreGroupOfFour)
    ->Iterations(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_MemoryStoreWrite(benchmark::State& state) {
  MemorySettingsStore store;
  runWrites(state, store);
}
BENCHMARK(BM_MemoryStoreWrite)->Iterations(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb
