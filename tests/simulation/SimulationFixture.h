// SimulationFixture: the simulation composed as the game composes it (same
// registrations, one signal bus, a headless frame loop), plus helpers to
// write small levels and drive ticks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "composition/SimulationHost.h"
#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/fast/FastLevel.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/IMapTile.h"
#include "simulation/model/IGameModel.h"

namespace simtest {

// {"x": x, "y": y}
nlohmann::json Cell(int x, int y);
// A passenger entry of a level text.
nlohmann::json Passenger(int x, int y, float standUp, int walkPriority, int delay, bool key = false);
// The 7 x 9 cabin: aisle x = 3 from y = 0 to 7, walls on row 8 but an exit at (3, 8).
nlohmann::json CabinWithTopExit();
// The same cabin with a second exit at (3, 0); the aisle runs from y = 1 to 7.
nlohmann::json CabinWithBothExits();
// A random cabin: one or two aisles, exits at the top, the bottom or both,
// walls, priority fields, drinks, passengers of every kind of values, some
// on the aisle, on walls or exits, some listed twice at one cell.
nlohmann::json GeneratedCabin(std::mt19937& random);
// The level as the game builds it on MapSelected, flattened for the lean run.
FastLevel FastLevelOf(const nlohmann::json& level);
// How many content levels there are: Level_1.txt, Level_2.txt, ... without a gap.
int ContentLevelCount();

class SimulationFixture : public ::testing::Test {
 protected:
  SimulationFixture();
  ~SimulationFixture() override;

  ISignalBus& Bus() { return container_.Resolve<ISignalBus>(); }
  IGameModel& Model() { return container_.Resolve<IGameModel>(); }
  IMap& Map() { return *Model().ActiveMap(); }
  engine::Container& Services() { return container_; }
  engine::FrameLoop& Loop() { return loop_; }

  // Selects the level through MapSelected, as the game does.
  IMap& Select(const nlohmann::json& level, int levelNumber = 0);
  IGridEntity* EntityAt(int x, int y) { return Map().GetGridField(x, y)->ActiveEntity(); }
  // Registers the grid's entities as the simulation state does.
  void BeginSimulation();
  // Delivers one SimulationTick straight on the bus.
  void Tick(int count = 1);

 private:
  SimulationHost host_;
  engine::FrameLoop& loop_{host_.Loop()};
  engine::Container& container_{host_.Services()};
};

}  // namespace simtest
