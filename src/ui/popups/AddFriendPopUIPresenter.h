// AddFriendPopUIPresenter: the add-friend pop-up. Add sends the typed text
// as the friend's display name to the backend; once added the leaderboard
// reloads (BackendSignals.ReloadLeaderboard) and the pop-up closes, else the
// backend's message shows and the pop-up stays open, the button usable again.
#pragma once

#include "ui/popups/TextEntryPopUp.h"

class IBackendClient;

class AddFriendPopUIPresenter final : public TextEntryPopUp {
 public:
  void Inject(engine::Container& container) override;

 protected:
  void Submit(const std::string& text) override;

 private:
  IBackendClient* backend_ = nullptr;
};
