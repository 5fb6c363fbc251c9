/*
 * Records the player's answer to the rating request as a countdown in the player data, opening the
 * store page first for Rate.
 */
#include "ui/popups/AppEvaluationPopUpUIPresenter.h"

#include "engine/device/IUrlOpener.h"
#include "engine/di/Container.h"
#include "services/IPlayerDataService.h"

void AppEvaluationPopUpUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  playerDataService_ = &container.Resolve<IPlayerDataService>();
  urlOpener_ = &container.Resolve<engine::IUrlOpener>();
  // Without a binding pages_ stays default-constructed.
  if (container.IsBound<ExternalPages>()) pages_ = container.Resolve<ExternalPages>();
}

void AppEvaluationPopUpUIPresenter::Rate() {
  // While the pop-up closes, a further press must not replace the countdown already stored.
  if (IsClosing()) return;
  urlOpener_->OpenUrl(pages_.appStorePage);
  playerDataService_->SetAppEvaluationCountdown(-1);
}

void AppEvaluationPopUpUIPresenter::Later() {
  if (IsClosing()) return;
  playerDataService_->SetAppEvaluationCountdown(AskAgainAfterEntries);
}
