/*
 * Reports a failed backend call and lets the player repeat it. Setup stores the kind of failure in
 * `error`, which then decides everything else: whether the close control shows, what Retry repeats
 * and whether Refresh closes the pop-up. Until Setup runs, the kind is AUTHENTICATION.
 */
#include "ui/popups/NoConnectionPopUp.h"

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/IAuthenticationService.h"
#include "services/ICatalogService.h"
#include "services/IPlayerDataService.h"
#include "signals/BackendSignals.h"

void NoConnectionPopUp::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("errorMessage", errorMessage);
  fields.Ref("refresh", refresh);
  fields.Ref("closeButton", closeButton);
}

void NoConnectionPopUp::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  authentication_ = &container.Resolve<IAuthenticationService>();
  playerData_ = &container.Resolve<IPlayerDataService>();
  catalog_ = &container.Resolve<ICatalogService>();
}

void NoConnectionPopUp::Awake() {
  PopUpPresenter::Awake();
  ShowCloseButton();
}

// Without a backend error the kind passed in is ignored: FRIENDS with no error on a fresh pop-up
// leaves AUTHENTICATION, so the close control stays hidden and Refresh logs in.
void NoConnectionPopUp::Setup(ConnectionErrorType errorType, const std::optional<BackendError>& backendError) {
  backendError_ = backendError;
  if (backendError) {
    error = errorType;
    if (errorMessage) errorMessage->SetText(backendError->ErrorMessage);
  } else if (errorMessage) {
    errorMessage->SetText(UnknownError);
  }
  ShowCloseButton();
}

void NoConnectionPopUp::ShowCloseButton() {
  if (closeButton) closeButton->SetActive(error == ConnectionErrorType::FRIENDS);
}

void NoConnectionPopUp::Refresh() {
  // Retry uses the services unchecked, so a copy without them must stop here.
  if (IsClosing() || !Injected()) return;
  Retry();
  if (error != ConnectionErrorType::FRIENDS) Close();
}

void NoConnectionPopUp::Retry() {
  switch (error) {
    case ConnectionErrorType::AUTHENTICATION:
      // Without a callback: a second failure shows a new pop-up.
      authentication_->Authenticate({});
      break;
    case ConnectionErrorType::PROFILE:
      if (playerData_->PlayerData()) {
        playerData_->UploadPlayerData({});
      } else {
        playerData_->LoadPlayerData();
      }
      break;
    case ConnectionErrorType::INVENTORY:
      signalBus_->Fire(BackendSignals::InventoryUpdateRequest{});
      break;
    case ConnectionErrorType::CATALOG:
      catalog_->LoadCatalogItems();
      break;
    // Nothing is repeated for these three; Refresh still closes the pop-up for SHOP and AD.
    case ConnectionErrorType::SHOP:
    case ConnectionErrorType::AD:
    case ConnectionErrorType::FRIENDS:
      break;
  }
}
