// EditorHost: a level editing session in the game's full composition
// (GameHost's installers), started by an EditorSession instead of the boot,
// with the LevelEditor bound for the editor's state. Like LevelSessionHost
// it keeps the game's data in a fresh temporary directory unless one is
// given. The level key the editor plays as (level 1's) is served from a
// file in that directory which test-play keeps up to date, so the
// evaluation screen's replay plays the edited level too.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "composition/GameHost.h"
#include "composition/ToolDataDirectory.h"

class EditorSession;
class ILevelAnalysis;
class LevelEditor;
namespace engine {
class Engine;
}

struct EditorOptions {
  std::string text;            // the level at the start (it must read and build)
  std::filesystem::path file;  // where the editor saves
  GameOptions game;            // dataDirectory empty: a fresh temporary directory, removed at the end
  std::shared_ptr<ILevelAnalysis> analysis;
  std::ostream* out = nullptr;  // the editor's JSON lines
};

class EditorHost final {
 public:
  // Throws std::runtime_error when the data directory cannot be made or the
  // level text is faulty (the field and the reason).
  explicit EditorHost(EditorOptions options);
  ~EditorHost();
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  void Start() { game_->Start(); }

  engine::FrameLoop& Loop() { return game_->Loop(); }
  engine::Container& Services() { return game_->Services(); }
  engine::Engine& Engine();
  EditorSession& Session();
  LevelEditor& Editor();
  const std::filesystem::path& DataDirectory() const { return data_->Path(); }

 private:
  // Made before the game and removed after it.
  std::unique_ptr<ToolDataDirectory> data_;
  std::unique_ptr<GameHost> game_;
};
