/*
 * Reads a level file into memory, starts it in the simulation and ties the entities on the board
 * back to the entries of the level text. ReadLevelFile fills a LevelFile; Load parses its text,
 * fires it over the signal bus so that the game model activates the map, and builds the table that
 * IndexOf answers from last. ActiveMap may be called only once a map is active, so after a Load
 * that returned true.
 */
#include "composition/scenario/SimSession.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "signals/MetaGameSignals.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/LevelFileName.h"
#include "simulation/level/LevelLimits.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"

bool ReadLevelFile(const std::string& path, LevelFile& file, std::string& error) {
  file.path = path;
  file.name = std::filesystem::path(path).filename().string();
  std::error_code status;
  // Checked before opening because some standard libraries open a directory without an error. The
  // error_code overload does not throw; a missing path counts as no directory here and fails at
  // the open below.
  if (std::filesystem::is_directory(path, status)) {
    error = "cannot be read: it is a directory";
    return false;
  }
  // Cleared so that a reason left by an earlier call is not reported as this one's.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    if (errno != 0) error += ": " + std::generic_category().message(errno);
    return false;
  }
  // One byte past the cap tells a text at the cap from a longer one, and an
  // endless stream such as /dev/zero is not read to its end.
  file.text.assign(LevelLimits::MaxTextBytes + 1, '\0');
  in.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
  file.text.resize(static_cast<size_t>(in.gcount()));
  // A file shorter than the buffer sets eof and fail on every normal read, so only bad() tells a
  // real read error.
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  if (file.text.size() > LevelLimits::MaxTextBytes) {
    error = "is larger than " + std::to_string(LevelLimits::MaxTextBytes >> 20) + " MiB";
    return false;
  }
  try {
    file.levelNumber = LevelFileName::LevelIndexOf(file.name).value_or(0);
  } catch (const std::out_of_range& tooLarge) {
    error = tooLarge.what();
    return false;
  }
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
  // Fire returns nothing, so the active map is the only sign that the model took the level.
  if (!Model().ActiveMap()) {
    error = "the game model did not activate the map";
    return false;
  }
  // The last entry listed at a cell is the passenger that stands there.
  std::unordered_map<CellPosition, int, CellPositionHash> lastListedAt;
  for (size_t i = 0; i < config_.PredefinedEntities.size(); ++i) {
    // Later entries overwrite earlier ones: with entries 0 and 3 at one cell, the cell maps to 3.
    lastListedAt[config_.PredefinedEntities[i].GridPosition] = static_cast<int>(i);
  }
  // The keys are entity addresses, so entries from an earlier level must not remain.
  indices_.clear();
  for (IGridEntity* entity : ActiveMap().GetCurrentGridEntities()) {
    auto it = lastListedAt.find(entity->GridPosition());
    indices_[entity] = it == lastListedAt.end() ? -1 : it->second;
  }
  return true;
}

int SimSession::IndexOf(const IGridEntity* entity) const {
  auto it = indices_.find(entity);
  return it == indices_.end() ? -1 : it->second;
}
