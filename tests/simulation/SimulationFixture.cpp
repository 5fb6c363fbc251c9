#include "SimulationFixture.h"

#include <filesystem>

#include "flow/states/CorePhaseSteps.h"
#include "simulation/clock/IGridEntityTickManager.h"

namespace simtest {

nlohmann::json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }

nlohmann::json Passenger(int x, int y, float standUp, int walkPriority, int delay, bool key) {
  return {{"GridPosition", Cell(x, y)},
          {"AssetId", "GameElements/FastPassenger1"},
          {"Values",
           {{"StandUpPriority", standUp},
            {"StartWalkPriority", walkPriority},
            {"MovementDelay", delay},
            {"IsKeyCharacter", key},
            {"Color", 0}}}};
}

nlohmann::json CabinWithTopExit() {
  nlohmann::json level = {{"Size", Cell(7, 9)}, {"Turns", 50}, {"TotalSwaps", 3}};
  level["AvailableExits"] = {Cell(3, 8)};
  for (int y = 0; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
  for (int x = 0; x < 7; ++x) {
    if (x != 3) level["WallFields"].push_back(Cell(x, 8));
  }
  level["PredefinedEntities"] = nlohmann::json::array();
  return level;
}

int ContentLevelCount() {
  const std::filesystem::path data = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content/Assets/Data";
  int n = 0;
  while (std::filesystem::exists(data / ("Level_" + std::to_string(n + 1) + ".txt"))) ++n;
  return n;
}

nlohmann::json CabinWithBothExits() {
  nlohmann::json level = CabinWithTopExit();
  level["GangwayFields"].erase(0);
  level["AvailableExits"].push_back(Cell(3, 0));
  return level;
}

SimulationFixture::SimulationFixture() = default;
SimulationFixture::~SimulationFixture() = default;

IMap& SimulationFixture::Select(const nlohmann::json& level, int levelNumber) {
  Bus().Fire(MetaGameSignals::MapSelected(level.dump(), levelNumber));
  EXPECT_NE(Model().ActiveMap(), nullptr);
  return Map();
}

void SimulationFixture::BeginSimulation() {
  // The clock starts as in the game; it adds ticks only while frames run.
  CorePhaseSteps(Bus(), Services().Resolve<IGridEntityTickManager>(), Model()).EnterSimulation();
}

void SimulationFixture::Tick(int count) {
  for (int i = 0; i < count; ++i) Bus().Fire(CoreGameSignals::SimulationTick{});
}

}  // namespace simtest
