/*
 * Takes one level text through loading, a write-and-read round trip, a bounded run of the
 * simulation and a series of path searches. A text the loader refuses is an ordinary outcome,
 * while a round trip that fails or changes the text, or a loaded level the game model does not
 * activate, is a finding. One host serves the whole run, and the seed picks the doors and search
 * cells, so the same text and seed repeat the same requests.
 */
#include "LevelTarget.h"

#include <limits>
#include <memory>

#include "composition/SimulationHost.h"
#include "engine/util/Random.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/clock/IGridEntityTickManager.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/IMapExporter.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/model/IGameModel.h"
#include "simulation/paths/IPathFinder.h"

namespace fuzz {
namespace {

// Mostly near the grid, sometimes far beyond anything a cell can hold.
engine::Vector2 SomeCell(engine::Random& random, const IMap& map) {
  switch (random.RangeInt(0, 8)) {
    case 0:
      return {1e20f, -1e20f};
    case 1:
      return {std::numeric_limits<float>::quiet_NaN(), 0.0f};
    default:
      return {static_cast<float>(random.RangeInt(-2, map.SizeX() + 2)),
              static_cast<float>(random.RangeInt(-2, map.SizeY() + 2))};
  }
}

}  // namespace

// Just LevelDefinitionError counts as a refusal; other exceptions leave this method.
Verdict LevelTarget::Run(const std::string& text, std::uint32_t seed) {
  SimulationHost host;
  engine::Container& services = host.Services();
  auto& loader = services.Resolve<IMapLoader>();
  auto& exporter = services.Resolve<IMapExporter>();
  {
    // The inner scope frees both round-trip maps before the game model loads its own from the same
    // text.
    std::unique_ptr<IMap> map;
    try {
      map = loader.LoadFromJson(text);
    } catch (const LevelDefinitionError& error) {
      return Verdict::Refused(error.what());
    }
    const std::string written = exporter.ToJson(*map);
    std::unique_ptr<IMap> again;
    try {
      again = loader.LoadFromJson(written);
    } catch (const LevelDefinitionError& error) {
      return Verdict::Finding(std::string("the reader refuses what the writer wrote: ") + error.what() + "\n" +
                              written);
    }
    // Compares the two written texts, not the input, whose layout may differ from the writer's.
    if (exporter.ToJson(*again) != written) return Verdict::Finding("writing the written level changes it");
  }

  ISignalBus& bus = services.Resolve<ISignalBus>();
  bus.Fire(MetaGameSignals::MapSelected(text, 0));
  IMap* map = services.Resolve<IGameModel>().ActiveMap();
  if (!map) return Verdict::Finding("the game model did not activate a level the loader built");

  engine::Random random(seed);
  bus.Fire(GameFlowSignals::StartSwapMode{});
  for (const engine::Vector2& exit : map->GetExits(true)) {
    if (random.RangeInt(0, 3) == 0) bus.Fire(CoreGameSignals::ToggleDoor(exit, DoorControlDoor::UP));
  }
  auto& ticks = services.Resolve<IGridEntityTickManager>();
  // Empties the tick list first, so that it holds just the entities registered below.
  ticks.Clear();
  for (IGridEntity* entity : map->GetCurrentGridEntities()) bus.Fire(CoreGameSignals::RegisterGridEntity(entity));
  bool ended = false;
  const auto shutter = bus.Connect<CoreGameSignals::CloseShutter>([&ended](const auto&) { ended = true; });
  // With 10 turns left a run gets at most 12 ticks, fewer if MaxTicks is lower or the shutter
  // closes.
  const int bound = std::min(MaxTicks, map->RemainingTurns() + 2);
  for (int tick = 0; tick < bound && !ended; ++tick) {
    bus.Fire(CoreGameSignals::SimulationTick{});
    // A door pressed during the run makes every walker look for a new route.
    if (random.RangeInt(0, 20) == 0 && !map->GetExits(true).empty()) {
      bus.Fire(CoreGameSignals::ToggleDoor(map->GetExits(true).front(), DoorControlDoor::DOWN));
    }
  }

  auto& finder = services.Resolve<IPathFinder>();
  // The paths found are ignored: the searches only have to return, even from NaN or huge cells.
  for (int i = 0; i < 8; ++i) {
    const engine::Vector2 start = SomeCell(random, *map);
    if (random.RangeInt(0, 2) == 0) {
      finder.GetPath(start, SomeCell(random, *map));
    } else {
      finder.GetPathToClosestExit(start, map->GetExits(false));
    }
  }
  return Verdict::Read();
}

}  // namespace fuzz
