#include <algorithm>
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "Scenario.h"
#include "SimSession.h"
#include "simulation/characters/CharacterDefinitionJson.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/WallMapTile.h"

namespace Commands {

const char* const CheckUsage =
    "usage: offboard-sim check LEVEL...\n"
    "  reads each level and prints its errors (exit 1 if any) and warnings:\n"
    "  Required above the number of key characters, passengers on walls or exits,\n"
    "  two passengers listed at one cell, a view key that is not a passenger kind.\n";

namespace {

bool KnownPassengerKey(const std::string& assetId) {
  const auto& kinds = CharacterDefinitionJson::KindNames();
  return std::any_of(kinds.begin(), kinds.end(),
                     [&](const std::string& kind) { return assetId == "GameElements/" + kind; });
}

std::vector<std::string> Warnings(SimSession& session) {
  std::vector<std::string> warnings;
  IMap& map = session.ActiveMap();
  const MapConfig& config = session.Config();
  if (map.Required() > map.TotalKeyCharacters()) {
    warnings.push_back("Required " + std::to_string(map.Required()) + " is above the " +
                       std::to_string(map.TotalKeyCharacters()) + " key characters, so the level cannot be passed");
  }
  for (size_t i = 0; i < config.PredefinedEntities.size(); ++i) {
    const PassengerConfig& passenger = config.PredefinedEntities[i];
    const std::string name = "PredefinedEntities[" + std::to_string(i) + "]";
    IMapTile* tile = map.GetGridField(passenger.GridPosition);
    if (dynamic_cast<WallMapTile*>(tile))
      warnings.push_back(name + " stands on the wall " + DescribeCell(passenger.GridPosition));
    if (dynamic_cast<ExitMapTile*>(tile))
      warnings.push_back(name + " stands on the exit " + DescribeCell(passenger.GridPosition));
    for (size_t j = i + 1; j < config.PredefinedEntities.size(); ++j) {
      if (config.PredefinedEntities[j].GridPosition == passenger.GridPosition) {
        warnings.push_back(name + " and PredefinedEntities[" + std::to_string(j) + "] are both listed at " +
                           DescribeCell(passenger.GridPosition) + "; only the later one takes part");
      }
    }
    if (!KnownPassengerKey(passenger.AssetId)) {
      warnings.push_back(name + ".AssetId '" + passenger.AssetId + "' is not a passenger view key");
    }
  }
  return warnings;
}

}  // namespace

int Check(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("check", CheckUsage, [&] {
    bool failed = false;
    for (const std::string& level : CommandSupport::ParseLevels(args, true)) {
      const auto opened = CommandSupport::Open(level, std::cout, "error: ");
      if (!opened) {
        failed = true;
        continue;
      }
      const std::string& name = opened->file.name;
      const auto warnings = Warnings(opened->session);
      for (const std::string& warning : warnings) std::cout << name << ": warning: " << warning << "\n";
      if (warnings.empty()) std::cout << name << ": ok\n";
    }
    return failed ? 1 : 0;
  });
}

}  // namespace Commands
