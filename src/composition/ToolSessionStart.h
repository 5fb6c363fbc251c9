// ToolSessionStart: what a tool's session (the play tool's level, the level
// editor) does in the boot's place before its own work: the boot's own Load
// (the asset provider, the loading overlay, the boot's dialogs) and first
// Enter steps (audio, the social SDK, adverts), the login and the player's
// data. Unlike the boot it does not wait for a backend that fails: nobody is
// there to press refresh, so a failed login or player-data load ends the
// start with the reason. A connection error reported after the start is the
// tool's own business and not noted here.
#pragma once

#include <string>

#include "engine/routines/Routine.h"
#include "engine/util/ScopedConnection.h"

class BootState;
class IAuthenticationService;
class IPlayerDataService;
class ISignalBus;

class ToolSessionStart final {
 public:
  enum class Step { Starting, LoggingIn, LoadingPlayerData, Done, Failed };

  ToolSessionStart(BootState& boot, ISignalBus& signalBus, IAuthenticationService& authentication,
                   IPlayerDataService& playerData);
  ToolSessionStart(const ToolSessionStart&) = delete;
  ToolSessionStart& operator=(const ToolSessionStart&) = delete;

  // Ends with Done, or Failed and the reason in Failure().
  engine::Routine Run();
  Step CurrentStep() const { return step_; }
  const std::string& Failure() const { return failure_; }

 private:
  BootState& boot_;
  IAuthenticationService& authentication_;
  IPlayerDataService& playerData_;
  Step step_ = Step::Starting;
  std::string failure_;
  enum class Login { Waiting, Succeeded, Failed } login_ = Login::Waiting;
  bool playerDataArrived_ = false;
  std::string noConnection_;  // the backend's error while the session starts
  engine::ScopedConnection playerDataUpdated_;
  engine::ScopedConnection noConnectionShown_;
};

// A session's stage while its start runs, for sessions whose stages begin
// with Starting, LoggingIn and LoadingPlayerData.
template <class Stage>
Stage StageWhileStarting(const ToolSessionStart& start) {
  switch (start.CurrentStep()) {
    case ToolSessionStart::Step::LoggingIn:
      return Stage::LoggingIn;
    case ToolSessionStart::Step::LoadingPlayerData:
      return Stage::LoadingPlayerData;
    default:
      return Stage::Starting;
  }
}
