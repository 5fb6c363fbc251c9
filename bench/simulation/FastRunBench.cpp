// Runs of every content level, the game's model against the lean run, one
// core: a full run includes building the level and the frames it drives, as
// `offboard-sim run` pays them; a lean run is a copy of the built FastLevel's
// start and the run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "composition/SimulationHost.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/fast/FastRun.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

namespace {

std::string LevelText(int n) {
  std::ifstream in(OFFBOARD_SOURCE_DIR "/content/Assets/Data/Level_" + std::to_string(n) + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_FullRun(benchmark::State& state) {
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SimulationHost host;
    ISignalBus& bus = host.Services().Resolve<ISignalBus>();
    bool ended = false;
    bus.Subscribe<GameFlowSignals::StartEvaluationMode>(&host, 1, [&](const auto&) { ended = true; });
    bus.Fire(MetaGameSignals::MapSelected(text, 0));
    IMap& map = *host.Services().Resolve<IGameModel>().ActiveMap();
    bus.Fire(CoreGameSignals::StartSimulationTimer{});
    for (IGridEntity* entity : map.GetCurrentGridEntities()) bus.Fire(CoreGameSignals::RegisterGridEntity(entity));
    while (!ended) host.Loop().RunFrame();
    benchmark::DoNotOptimize(map.DeboardedEntities().size());
  }
}
BENCHMARK(BM_FullRun)->DenseRange(1, 60)->Unit(benchmark::kMicrosecond);

void BM_LeanRun(benchmark::State& state) {
  SimulationHost host;
  host.Services().Resolve<ISignalBus>().Fire(
      MetaGameSignals::MapSelected(LevelText(static_cast<int>(state.range(0))), 0));
  const FastLevel level = FastLevel::FromMap(*host.Services().Resolve<IGameModel>().ActiveMap());
  const FastRun start(level);
  FastRun run(level);
  for (auto _ : state) {
    run = start;
    benchmark::DoNotOptimize(run.Run(1000).result);
  }
}
BENCHMARK(BM_LeanRun)->DenseRange(1, 60)->Unit(benchmark::kMicrosecond);

}  // namespace
