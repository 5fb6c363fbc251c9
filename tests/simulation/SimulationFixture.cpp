/*
 * Builds level JSON for the tests and feeds it to the simulation as text. The builders return
 * plain JSON that a test may edit before use. Select() then dumps it and fires MapSelected, and
 * the map is read back from the model. Select() has to come first, because Map() dereferences the
 * active map; BeginSimulation() and Tick() follow. FastLevelOf() takes the same path on a host of
 * its own.
 */
#include "SimulationFixture.h"

#include <filesystem>
#include <random>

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
  // The first push_back turns the missing key into an array. Cells go in by rising y, which
  // CabinWithBothExits() relies on.
  for (int y = 0; y < 8; ++y) level["GangwayFields"].push_back(Cell(3, y));
  for (int x = 0; x < 7; ++x) {
    // Skipping x = 3 leaves six walls, WallFields[0] to [5], so a wall that a test appends is
    // WallFields[6].
    if (x != 3) level["WallFields"].push_back(Cell(x, 8));
  }
  level["PredefinedEntities"] = nlohmann::json::array();
  return level;
}

nlohmann::json GeneratedCabin(std::mt19937& random) {
  // Both bounds are inclusive. Each call advances the shared generator, so an added or removed
  // pick shifts all later draws of the same seed.
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const int sizeX = pick(3, 9);
  const int sizeY = pick(4, 14);
  nlohmann::json level = {
      {"Size", simtest::Cell(sizeX, sizeY)}, {"Turns", pick(3, 45)}, {"TotalSwaps", 3}, {"Required", pick(0, 3)}};
  std::vector<int> aisles = {pick(0, sizeX - 1)};
  // One cabin in four gets a second draw, which may repeat the first aisle and list its cells
  // twice.
  if (pick(0, 3) == 0) aisles.push_back(pick(0, sizeX - 1));
  const int exits = pick(0, 5) == 0 ? 0 : pick(1, 3);  // bit 0 top, bit 1 bottom
  level["AvailableExits"] = nlohmann::json::array();
  for (int aisle : aisles) {
    if (exits & 1) level["AvailableExits"].push_back(simtest::Cell(aisle, sizeY - 1));
    if (exits & 2) level["AvailableExits"].push_back(simtest::Cell(aisle, 0));
    // Exit cells are left out of the aisle: with sizeY 9, a top exit gives y 0 to 7, both exits 1
    // to 7, no exit 0 to 8.
    for (int y = (exits & 2) ? 1 : 0; y < ((exits & 1) ? sizeY - 1 : sizeY); ++y) {
      level["GangwayFields"].push_back(simtest::Cell(aisle, y));
    }
  }
  if (pick(0, 6) == 0) level["AvailableExits"].push_back(simtest::Cell(pick(0, sizeX - 1), pick(0, sizeY - 1)));
  level["SplittingGangwayPos"] = simtest::Cell(aisles.front(), pick(0, sizeY - 1));
  for (int i = pick(0, 4); i > 0; --i)
    level["WallFields"].push_back(simtest::Cell(pick(0, sizeX - 1), pick(0, sizeY - 1)));
  for (int i = pick(0, 3); i > 0; --i) {
    level["PriorityFields"].push_back(simtest::Cell(pick(0, sizeX - 1), pick(0, sizeY - 1)));
  }
  for (int i = pick(0, 3); i > 0; --i) {
    level["MapTileModifiers"].push_back(
        {{"GridPosition", simtest::Cell(pick(0, sizeX - 1), pick(0, sizeY - 1))}, {"Type", 1}});
  }
  // Multiplies before dividing: 3 x 4 cells allow up to 8 passengers, 9 x 14 up to 84.
  const int passengers = pick(1, sizeX * sizeY * 2 / 3);
  for (int i = 0; i < passengers; ++i) {
    const float standUp = static_cast<float>(pick(0, 12)) / 2.0f;
    level["PredefinedEntities"].push_back(
        simtest::Passenger(pick(0, sizeX - 1), pick(0, sizeY - 1), standUp, pick(-2, 3), pick(0, 3), pick(0, 3) == 0));
  }
  return level;
}

FastLevel FastLevelOf(const nlohmann::json& level) {
  SimulationHost host;
  host.Services().Resolve<ISignalBus>().Fire(MetaGameSignals::MapSelected(level.dump(), 0));
  return FastLevel::FromMap(*host.Services().Resolve<IGameModel>().ActiveMap());
}

int ContentLevelCount() {
  const std::filesystem::path data = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content/Assets/Data";
  // Stops at the first gap: with levels 1, 2 and 4 the count is 2.
  int n = 0;
  while (std::filesystem::exists(data / ("Level_" + std::to_string(n + 1) + ".txt"))) ++n;
  return n;
}

nlohmann::json CabinWithBothExits() {
  nlohmann::json level = CabinWithTopExit();
  // Index 0 is the aisle cell (3, 0), which becomes the exit.
  level["GangwayFields"].erase(0);
  level["AvailableExits"].push_back(Cell(3, 0));
  return level;
}

SimulationFixture::SimulationFixture() = default;
SimulationFixture::~SimulationFixture() = default;

IMap& SimulationFixture::Select(const nlohmann::json& level, int levelNumber) {
  Bus().Fire(MetaGameSignals::MapSelected(level.dump(), levelNumber));
  // EXPECT, since ASSERT needs a function that returns void.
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
