// LevelSession: the start-up entry of a run that plays one level in the
// game's own composition, in Main's place. Asking for Main builds the game's
// states and their fifteen connections as in the game; the session adds one
// transition of its own, EmptyState -> CoreGameSwapState, and in place of
// the boot and the level map does what the level's states rely on from them:
// the boot's own Load (the asset provider, the loading overlay, the boot's
// dialogs) and first Enter steps (audio, the social SDK, adverts), the
// login, the player's data and the stores. Unlike the boot it does not wait
// for a backend that fails: nobody is there to press refresh, so a failed
// login or player-data load ends the session. Then it starts the level as
// the level pop-up does:
// MetaGameSignals.MapSelected with the text loaded by the level's key and
// its index, GameFlowSignals.StartSwapMode, GameFlowSignals.GotoState with
// CoreGameSwapState. From there the game's states play the level; the
// session only watches for the player leaving it: the move to the level map
// or the hub asked for ends the session, whether or not those states could
// be entered. A player who has not reached the level yet (a fresh backend's
// player has reached only the first) reaches it first, with no stars on it
// or the levels before it, so the run is graded, rewarded and stored as the
// game stores a level played from the map.
#pragma once

#include <cstdint>
#include <string>

#include "composition/ToolSessionStart.h"
#include "engine/di/Container.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/routines/Routine.h"
#include "engine/util/ScopedConnection.h"

class BootState;
class IAssetProvider;
class IAuthenticationService;
class IGameModel;
class IGameStateMachine;
class IPlayerDataService;
class IShopController;
class ISignalBus;
class Main;

struct LevelSessionSettings {
  int level = 0;  // the level's index (MapLevel), from 0
};

class LevelSession final : public engine::IInitializable {
 public:
  enum class Stage { Starting, LoggingIn, LoadingPlayerData, EnteringLevel, Playing, Left, Failed };

  // How long the swap state may take to become active once requested: 30 s
  // of game time (its Load and Enter take a few frames).
  static constexpr int MaxFramesToEnter = 900;

  LevelSession(Main& main, IGameStateMachine& gsm, engine::IRoutineRunner& routineRunner, ISignalBus& signalBus,
               IAssetProvider& assetProvider, IAuthenticationService& authentication, IPlayerDataService& playerData,
               IShopController& shop, IGameModel& gameModel, LevelSessionSettings settings);
  ~LevelSession() override;
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  void Initialize() override;

  Stage CurrentStage() const { return stage_ == Stage::Starting ? StageWhileStarting<Stage>(start_) : stage_; }
  // Why the session failed (Stage::Failed), for the tool to print.
  const std::string& Failure() const { return failure_; }
  int Level() const { return settings_.level; }

 private:
  engine::Routine Run();
  // Unlocks the levels up to the session's, as the player would have.
  void ReachLevel();
  void Fail(std::string why);

  BootState& boot_;
  IGameStateMachine& gsm_;
  engine::IRoutineRunner& routineRunner_;
  ISignalBus& signalBus_;
  IAssetProvider& assetProvider_;
  IPlayerDataService& playerData_;
  IShopController& shop_;
  IGameModel& gameModel_;
  LevelSessionSettings settings_;
  Stage stage_ = Stage::Starting;
  std::string failure_;
  ToolSessionStart start_;
  bool leaving_ = false;  // the move to the level map or the hub was asked for
  engine::ScopedConnection leaveAsked_;
  engine::RoutineHandle running_;
};

const char* ToString(LevelSession::Stage stage);
