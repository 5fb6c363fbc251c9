// The solver's wall time per content level, every grade within the level's
// swaps, on one job and on all cores; and with the cones' cut against
// without.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "composition/SimulationHost.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/model/IGameModel.h"
#include "simulation/solver/LevelSolver.h"

namespace {

// Content level n as the game builds it, flattened for the lean run.
FastLevel ContentLevel(int n) {
  std::ifstream in(OFFBOARD_SOURCE_DIR "/content/Assets/Data/Level_" + std::to_string(n) + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  SimulationHost host;
  host.Services().Resolve<ISignalBus>().Fire(MetaGameSignals::MapSelected(text.str(), 0));
  return FastLevel::FromMap(*host.Services().Resolve<IGameModel>().ActiveMap());
}

void BM_SolveLevel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const FastLevel level = ContentLevel(n);
  SolverOptions options;
  options.jobs = state.range(1) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : 1;
  long long runs = 0;
  for (auto _ : state) {
    const SolveResult result = SolveLevel(level, options);
    runs = result.runs;
    benchmark::DoNotOptimize(result.grades.size());
  }
  state.counters["runs"] = static_cast<double>(runs);
  state.counters["jobs"] = options.jobs;
}
// The cut by cones against the search that runs every candidate, all
// cores, on levels whose three stars need three swaps.
void BM_SolveWithoutCones(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const FastLevel level = ContentLevel(n);
  SolverOptions options;
  options.jobs = static_cast<int>(std::thread::hardware_concurrency());
  options.influenceCut = state.range(1) != 0;
  SolveResult result;
  for (auto _ : state) {
    result = SolveLevel(level, options);
    benchmark::DoNotOptimize(result.grades.size());
  }
  state.counters["runs"] = static_cast<double>(result.runs);
  state.counters["answeredByCones"] = static_cast<double>(result.skipped);
  state.counters["arrangements"] = static_cast<double>(result.arrangements);
}
BENCHMARK(BM_SolveWithoutCones)
    ->ArgsProduct({{13, 23, 30, 51}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK(BM_SolveLevel)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 10, 1), {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
