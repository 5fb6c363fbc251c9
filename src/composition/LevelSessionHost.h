// LevelSessionHost: one level file played in the game's full composition
// (GameHost's installers: engine, assets, audio, the embedded backend, the
// services, the pop-up manager, the state machine and its states), started
// by a LevelSession instead of the boot. The level's key
// (AssetCatalogue::LevelKey) is served from the file, so everything that
// loads the level by its key -- the session's start, the evaluation screen's
// replay -- plays that file. The game keeps its data in a fresh temporary
// directory, removed when the host goes, unless one is given: a fresh
// directory means a fresh backend, so a replay meets the same backend as its
// recording did (GameHost waits for the backend's answers every frame, so
// it meets them on the same frames too).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "composition/GameHost.h"
#include "composition/LevelSession.h"
#include "composition/ToolDataDirectory.h"

namespace engine {
class Engine;
}  // namespace engine

struct LevelSessionOptions {
  std::filesystem::path levelFile;
  // The level's number, from 1; none: N for a file named "Level_N.txt"
  // (LevelFileName), 1 for any other. The session plays level index N - 1.
  std::optional<int> levelNumber;
  GameOptions game;  // dataDirectory empty: a fresh temporary directory, removed at the end

  // The level index (MapLevel) the session plays; std::out_of_range for a
  // file name whose N is beyond an int.
  int LevelIndex() const;
};

class LevelSessionHost final {
 public:
  // Prepares the data directory and composes the game; nothing is created
  // yet. Throws std::runtime_error when the directory cannot be made or the
  // file's name gives no level index.
  explicit LevelSessionHost(LevelSessionOptions options);
  // The game goes first, then a temporary data directory with all it holds.
  ~LevelSessionHost();
  LevelSessionHost(const LevelSessionHost&) = delete;
  LevelSessionHost& operator=(const LevelSessionHost&) = delete;

  // Starts the game (the session's first step runs at once, the rest from
  // the next frame on) and checks the level as the game's map loader reads
  // it. False with the reason in error -- "field reason" for a faulty level,
  // the loader's message for a file that cannot be read -- and then no frame
  // should run.
  bool Start(std::string& error);

  engine::FrameLoop& Loop() { return game_->Loop(); }
  engine::Container& Services() { return game_->Services(); }
  engine::Engine& Engine();
  LevelSession& Session();
  const std::filesystem::path& DataDirectory() const { return data_->Path(); }
  // The directory is the host's own, removed at the end.
  bool OwnsDataDirectory() const { return data_->Owned(); }
  int LevelIndex() const { return level_; }

 private:
  // Made before the game and removed after it.
  std::unique_ptr<ToolDataDirectory> data_;
  std::unique_ptr<GameHost> game_;
  int level_ = 0;
};
