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
    std::vector<std::string> levels;
    for (const std::string& arg : args) {
      if (CommandSupport::IsHelp(arg)) {
        std::cout << CheckUsage;
        return 0;
      }
      if (!arg.empty() && arg[0] == '-') throw UsageError("unknown option '" + arg + "'");
      levels.push_back(arg);
    }
    if (levels.empty()) throw UsageError("LEVEL is missing");
    bool failed = false;
    for (const std::string& level : levels) {
      LevelFile file;
      std::string error;
      if (!ReadLevelFile(level, file, error)) {
        std::cout << file.name << ": error: " << error << "\n";
        failed = true;
        continue;
      }
      SimSession session;
      if (!session.Load(file, error)) {
        std::cout << file.name << ": error: " << error << "\n";
        failed = true;
        continue;
      }
      const auto warnings = Warnings(session);
      for (const std::string& warning : warnings) std::cout << file.name << ": warning: " << warning << "\n";
      if (warnings.empty()) std::cout << file.name << ": ok\n";
    }
    return failed ? 1 : 0;
  });
}

}  // namespace Commands
