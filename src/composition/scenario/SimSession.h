// SimSession: the cabin simulation composed on its own, as the game composes
// it (the same registrations, the real clock, tick manager and game model on
// one signal bus), driven by a headless frame loop.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "composition/SimulationHost.h"
#include "engine/di/Container.h"
#include "engine/frame/FrameLoop.h"
#include "signals/ISignalBus.h"
#include "simulation/level/MapConfig.h"

class IGameModel;
class IGridEntity;
class IMap;

// A level file as the tool reads it.
struct LevelFile {
  std::string path;
  std::string name;  // file name, the prefix of every message
  std::string text;
  int levelNumber = 0;  // the level index its name gives (LevelFileName): N - 1 for "Level_N.txt", else 0
};

// Reads the file; on failure returns false and sets error: a file that cannot
// be opened (with the system's reason), a directory, a text beyond
// LevelLimits::MaxTextBytes, a level number in the name beyond an int.
bool ReadLevelFile(const std::string& path, LevelFile& file, std::string& error);

class SimSession final {
 public:
  SimSession();
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  // Builds the level and makes it the active map through MapSelected; on a
  // faulty level returns false with "field reason" in error.
  bool Load(const LevelFile& file, std::string& error);

  engine::FrameLoop& Loop() { return loop_; }
  engine::Container& Services() { return container_; }
  ISignalBus& Bus();
  IGameModel& Model();
  IMap& ActiveMap();
  const MapConfig& Config() const { return config_; }
  // The passenger's index in PredefinedEntities; -1 for other entities.
  int IndexOf(const IGridEntity* entity) const;

 private:
  SimulationHost host_;
  engine::FrameLoop& loop_{host_.Loop()};
  engine::Container& container_{host_.Services()};
  MapConfig config_;
  std::unordered_map<const IGridEntity*, int> indices_;
};
