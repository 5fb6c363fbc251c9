// The cost of a full run of the largest content level and of a closest-exit
// search on a long cabin.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "composition/SimulationHost.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "simulation/paths/IPathFinder.h"

namespace {

// The host is declared first because the two references below are initialised from it; declared
// after them, it would be used before it was constructed.
struct Composition {
  SimulationHost host;
  engine::FrameLoop& loop{host.Loop()};
  engine::Container& container{host.Services()};
  ISignalBus& Bus() { return container.Resolve<ISignalBus>(); }
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Scores a level as width times height plus its number of predefined entities, so 7 by 20 with 30
// entities scores 170. The comparison is strict, so the lower level number wins a tie, and
// starting at -1 lets even a score of 0 be taken.
std::string LargestContentLevel() {
  std::string best;
  long bestCells = -1;
  for (int n = 1; n <= 10; ++n) {
    const std::string text = ReadText(OFFBOARD_SOURCE_DIR "/content/Assets/Data/Level_" + std::to_string(n) + ".txt");
    // A file that could not be opened arrives here as empty text, on which parse throws.
    const auto level = nlohmann::json::parse(text);
    const long cells = level["Size"]["x"].get<long>() * level["Size"]["y"].get<long>() +
                       static_cast<long>(level["PredefinedEntities"].size());
    if (cells > bestCells) {
      bestCells = cells;
      best = text;
    }
  }
  return best;
}

void BM_FullRunOfLargestLevel(benchmark::State& state) {
  const std::string text = LargestContentLevel();
  for (auto _ : state) {
    Composition composition;
    ISignalBus& bus = composition.Bus();
    bool ended = false;
    // Subscribed before the simulation starts: the frame loop below ends on this flag alone, so a
    // missed signal would leave it running.
    bus.Subscribe<GameFlowSignals::StartEvaluationMode>(&composition, 1, [&](const auto&) { ended = true; });
    bus.Fire(MetaGameSignals::MapSelected(text, 9));
    IMap& map = *composition.container.Resolve<IGameModel>().ActiveMap();
    bus.Fire(CoreGameSignals::StartSimulationTimer{});
    for (IGridEntity* entity : map.GetCurrentGridEntities()) bus.Fire(CoreGameSignals::RegisterGridEntity(entity));
    while (!ended) composition.loop.RunFrame();
    benchmark::DoNotOptimize(map.DeboardedEntities().size());
  }
}
BENCHMARK(BM_FullRunOfLargestLevel)->Unit(benchmark::kMillisecond);

void BM_ClosestExitOnLongCabin(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  nlohmann::json level = {{"Size", {{"x", 7}, {"y", rows}}}};
  level["AvailableExits"] = {{{"x", 3}, {"y", 0}}, {{"x", 3}, {"y", rows - 1}}};
  // With 20 rows the gangway covers y 1 to 18 at x 3, joining the exits at y 0 and 19.
  for (int y = 1; y < rows - 1; ++y) level["GangwayFields"].push_back({{"x", 3}, {"y", y}});
  Composition composition;
  composition.Bus().Fire(MetaGameSignals::MapSelected(level.dump(), 0));
  IMap& map = *composition.container.Resolve<IGameModel>().ActiveMap();
  IPathFinder& finder = composition.container.Resolve<IPathFinder>();
  const auto exits = map.GetExits(false);
  for (auto _ : state) {
    // Starts in the middle row, away from both exits: with 20 rows that is y 10, 10 rows from one
    // exit and 9 from the other. The map is built before the loop, so its cost is not timed.
    auto path = finder.GetPathToClosestExit({0, static_cast<float>(rows / 2)}, exits);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_ClosestExitOnLongCabin)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
