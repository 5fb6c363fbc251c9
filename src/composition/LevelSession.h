// LevelSession: the start-up entry of a run that plays one level in the
// game's own composition, in Main's place. Asking for Main builds the game's
// states and their fifteen connections as in the game; the session adds one
// transition of its own, EmptyState -> CoreGameSwapState, and in place of
// the boot and the level map does what the level's states rely on from them:
// the asset provider, the boot's dialogs, audio, adverts, the login, the
// player's data and the stores. Then it starts the level as the level pop-up does:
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
#include <vector>

#include "engine/di/Container.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/routines/Routine.h"
#include "engine/util/ScopedConnection.h"

class IAssetProvider;
class IAudioService;
class IAuthenticationService;
class IGameModel;
class IGameStateMachine;
class IPlayerDataService;
class IShopController;
class ISignalBus;
class Main;
namespace GenericSystems::Ads {
class IAdsProvider;
}

struct LevelSessionSettings {
  int level = 0;  // the level's index (MapLevel), from 0
};

class LevelSession final : public engine::IInitializable {
 public:
  enum class Stage { Starting, LoggingIn, LoadingPlayerData, EnteringLevel, Playing, Left, Failed };

  // How long the swap state may take to become active once requested: 30 s
  // of game time (its Load and Enter take a few frames).
  static constexpr int MaxFramesToEnter = 900;

  // The dialogs the boot loads for every later state (the pop-up manager
  // opens them in any state), in the boot's order.
  static const std::vector<std::string>& DialogKeys();

  LevelSession(Main& main, IGameStateMachine& gsm, engine::IRoutineRunner& routineRunner, ISignalBus& signalBus,
               IAssetProvider& assetProvider, IAudioService& audioService, GenericSystems::Ads::IAdsProvider& ads,
               IAuthenticationService& authentication, IPlayerDataService& playerData, IShopController& shop,
               IGameModel& gameModel, LevelSessionSettings settings);
  ~LevelSession() override;
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  void Initialize() override;

  Stage CurrentStage() const { return stage_; }
  // Why the session failed (Stage::Failed), for the tool to print.
  const std::string& Failure() const { return failure_; }
  int Level() const { return settings_.level; }

 private:
  engine::Routine Run();
  // Unlocks the levels up to the session's, as the player would have.
  void ReachLevel();
  void Fail(std::string why);

  IGameStateMachine& gsm_;
  engine::IRoutineRunner& routineRunner_;
  ISignalBus& signalBus_;
  IAssetProvider& assetProvider_;
  IAudioService& audioService_;
  GenericSystems::Ads::IAdsProvider& ads_;
  IAuthenticationService& authentication_;
  IPlayerDataService& playerData_;
  IShopController& shop_;
  IGameModel& gameModel_;
  LevelSessionSettings settings_;
  Stage stage_ = Stage::Starting;
  std::string failure_;
  enum class Login { Waiting, Succeeded, Failed } login_ = Login::Waiting;
  bool playerDataArrived_ = false;
  bool leaving_ = false;      // the move to the level map or the hub was asked for
  std::string noConnection_;  // the backend's error while the session starts
  engine::ScopedConnection leaveAsked_;
  engine::ScopedConnection playerDataUpdated_;
  engine::ScopedConnection noConnectionShown_;
  engine::RoutineHandle running_;
};

const char* ToString(LevelSession::Stage stage);
