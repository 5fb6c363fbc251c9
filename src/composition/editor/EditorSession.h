// EditorSession: the start-up entry of `offboard-sim edit`, in Main's place.
// Asking for Main builds the game's states and their connections as in the
// game; the session adds the editor's state and its ways in and out: from
// the entry state into the editor, from the editor into the simulation (test
// play), and back from the evaluation, and from the swap state, the level
// map and the hub where the evaluation's buttons lead. Then it prepares what
// the level's states rely on, as LevelSession does (the boot's Load and
// first Enter steps, the login, the player's data, the stores), and enters
// the editor. A login or player-data load that fails ends the session.
#pragma once

#include <memory>
#include <string>

#include "composition/ToolSessionStart.h"
#include "engine/di/Container.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/routines/Routine.h"
#include "engine/util/ScopedConnection.h"

class BootState;
class EditorState;
class IAuthenticationService;
class IGameStateMachine;
class IPlayerDataService;
class IShopController;
class Main;
class TestPlayReturnButton;

class EditorSession final : public engine::IInitializable {
 public:
  enum class Stage { Starting, LoggingIn, LoadingPlayerData, Entering, Editing, Failed };

  static constexpr int MaxFramesToEnter = 900;

  EditorSession(Main& main, engine::Container& services);
  ~EditorSession() override;
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  void Initialize() override;

  Stage CurrentStage() const { return stage_ == Stage::Starting ? StageWhileStarting<Stage>(start_) : stage_; }
  const std::string& Failure() const { return failure_; }
  EditorState& State() const { return *state_; }

 private:
  engine::Routine Run();
  void Fail(std::string why);

  BootState& boot_;
  IGameStateMachine& gsm_;
  engine::IRoutineRunner& routineRunner_;
  IShopController& shop_;
  ToolSessionStart start_;
  std::shared_ptr<EditorState> state_;
  std::unique_ptr<TestPlayReturnButton> returnButton_;
  Stage stage_ = Stage::Starting;
  std::string failure_;
  engine::RoutineHandle running_;
};
