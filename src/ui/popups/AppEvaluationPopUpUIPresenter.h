// AppEvaluationPopUpUIPresenter: the request to rate the game, which the hub
// shows when its countdown has run down. Rate opens the game's page in the
// platform's store and asks never again (countdown -1); Later asks again
// after ten more hub entries (countdown 10). Closing is its own operation,
// bound after each in the template. The panel stands still on entry.
#pragma once

#include "ui/ExternalPages.h"
#include "ui/popups/PopUpPresenter.h"

namespace engine {
class IUrlOpener;
}
class IPlayerDataService;

class AppEvaluationPopUpUIPresenter final : public PopUpPresenter {
 public:
  static constexpr int AskAgainAfterEntries = 10;

  AppEvaluationPopUpUIPresenter() : PopUpPresenter(PopUpEntry::None) {}

  void Rate();
  void Later();

  void Inject(engine::Container& container) override;

 private:
  IPlayerDataService* playerDataService_ = nullptr;
  engine::IUrlOpener* urlOpener_ = nullptr;
  ExternalPages pages_;
};
