/*
 * Reads level files and loads a level into the game model for a scenario to play. Load validates
 * the text, activates the map through the bus and records which level entry each passenger came
 * from, which IndexOf then answers.
 */
#include "SimSession.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "signals/MetaGameSignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"

bool ReadLevelFile(const std::string& path, LevelFile& file, std::string& error) {
  file.path = path;
  file.name = std::filesystem::path(path).filename().string();
  // Binary mode keeps the line ends as they are in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  file.text = text.str();
  std::smatch match;
  static const std::regex levelName(R"(Level_(\d+)\.txt)");
  // The number in the name counts from one, the result from zero: Level_12.txt gives 11. Any other
  // name gives 0, as Level_1.txt does.
  file.levelNumber = std::regex_match(file.name, match, levelName) ? std::stoi(match[1]) - 1 : 0;
  return true;
}

SimSession::SimSession() = default;
SimSession::~SimSession() = default;

ISignalBus& SimSession::Bus() { return container_.Resolve<ISignalBus>(); }
IGameModel& SimSession::Model() { return container_.Resolve<IGameModel>(); }
IMap& SimSession::ActiveMap() { return *Model().ActiveMap(); }

bool SimSession::Load(const LevelFile& file, std::string& error) {
  try {
    config_ = MapConfigJson::Parse(file.text);
    // Built once here for the message; the game model logs only.
    container_.Resolve<IMapLoader>().LoadFromJson(file.text);
  } catch (const LevelDefinitionError& failure) {
    error = failure.what();
    return false;
  }
  Bus().Fire(MetaGameSignals::MapSelected(file.text, file.levelNumber));
  if (!Model().ActiveMap()) {
    error = "the game model did not activate the map";
    return false;
  }
  // Drops the entity pointers of a map loaded earlier.
  indices_.clear();
  for (IGridEntity* entity : ActiveMap().GetCurrentGridEntities()) {
    int index = -1;
    for (size_t i = 0; i < config_.PredefinedEntities.size(); ++i) {
      // Matched by cell now, while the passengers are still on their starting cells. Without a
      // match the index stays -1.
      if (config_.PredefinedEntities[i].GridPosition == entity->GridPosition()) index = static_cast<int>(i);
    }
    indices_[entity] = index;
  }
  return true;
}

// Returns -1 both for an unknown entity and for one that matched no entry.
int SimSession::IndexOf(const IGridEntity* entity) const {
  auto it = indices_.find(entity);
  return it == indices_.end() ? -1 : it->second;
}
