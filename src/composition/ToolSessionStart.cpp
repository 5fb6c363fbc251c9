#include "composition/ToolSessionStart.h"

#include "flow/states/BootState.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"

ToolSessionStart::ToolSessionStart(BootState& boot, ISignalBus& signalBus, IAuthenticationService& authentication,
                                   IPlayerDataService& playerData)
    : boot_(boot), authentication_(authentication), playerData_(playerData) {
  playerDataUpdated_ = signalBus.Connect<BackendSignals::PlayerDataUpdateResult>(
      [this](const BackendSignals::PlayerDataUpdateResult&) { playerDataArrived_ = true; });
  noConnectionShown_ =
      signalBus.Connect<UISignals::ShowNoConnectionSignal>([this](const UISignals::ShowNoConnectionSignal& signal) {
        if (step_ >= Step::Done || !noConnection_.empty()) return;
        noConnection_ = "the backend failed (connection error " + std::to_string(static_cast<int>(signal.Error)) +
                        "): " + signal.BackendError.ErrorMessage;
      });
}

engine::Routine ToolSessionStart::Run() {
  // What the boot prepares for every later state, by the boot's own steps.
  co_await boot_.Load();
  co_await boot_.StartServices();

  step_ = Step::LoggingIn;
  // With a callback a failed login shows no pop-up: the session reports it.
  authentication_.Authenticate([this](bool success) { login_ = success ? Login::Succeeded : Login::Failed; });
  while (login_ == Login::Waiting) co_await engine::NextFrame{};
  if (login_ == Login::Failed) {
    failure_ = "the login at the backend failed (see the log)";
    step_ = Step::Failed;
    co_return;
  }

  // The player data service loads on the login; its first update carries the
  // data with the catalogue's level rewards.
  step_ = Step::LoadingPlayerData;
  while (!playerDataArrived_ || !playerData_.PlayerData()) {
    if (!noConnection_.empty()) {
      failure_ = noConnection_;
      step_ = Step::Failed;
      co_return;
    }
    co_await engine::NextFrame{};
  }
  step_ = Step::Done;
}
