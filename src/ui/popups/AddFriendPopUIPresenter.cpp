/*
 * Sends the typed name to the backend and handles the answer in two callbacks, which may run after
 * the pop-up has gone.
 */
#include "ui/popups/AddFriendPopUIPresenter.h"

#include "backend/IBackendClient.h"
#include "engine/di/Container.h"
#include "signals/BackendSignals.h"
#include "signals/ISignalBus.h"

void AddFriendPopUIPresenter::Inject(engine::Container& container) {
  TextEntryPopUp::Inject(container);
  backend_ = &container.Resolve<IBackendClient>();
}

void AddFriendPopUIPresenter::Submit(const std::string& text) {
  // The bus is captured by itself so that the leaderboard reloads even if the pop-up is gone; the
  // callbacks use the presenter only while *alive is true.
  ISignalBus* bus = signalBus_;
  backend_->AddFriend(
      AddFriendRequest{text},
      [this, bus, alive = Alive()](const EmptyResult&) {
        bus->Fire(BackendSignals::ReloadLeaderboard{});
        if (*alive) Close();
      },
      [this, alive = Alive()](const BackendError& error) {
        if (*alive) ShowMessage(error.ErrorMessage, false, true);
      });
}
