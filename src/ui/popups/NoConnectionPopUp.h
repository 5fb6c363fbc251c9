// NoConnectionPopUp: the common answer to a failed backend call. It shows
// the backend's error message ("Something bad happened" when the request
// carried no backend error) and a refresh button that repeats the failed
// kind of request, then closes:
//
//   AUTHENTICATION  log in again
//   PROFILE         upload the player data if there is any, else load it
//                   (profile and user data; the title data is not reloaded)
//   SHOP, AD        nothing else
//   INVENTORY       BackendSignals.InventoryUpdateRequest
//   CATALOG         reload the catalogue
//   FRIENDS         nothing, and the pop-up stays open
//
// Without a backend error the kind is not taken over: it stays
// AUTHENTICATION, so refresh logs in. The panel stands still on entry.
// Refresh is the only way out, except for FRIENDS, whose refresh does not
// close: only then is the close control shown.
//
// Template fields: `errorMessage` (Text), `refresh` (Button), `closeButton`
// (object, shown for FRIENDS only).
#pragma once

#include <optional>

#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "signals/values/BackendError.h"
#include "signals/values/ConnectionErrorType.h"
#include "ui/popups/PopUpPresenter.h"

class IAuthenticationService;
class ICatalogService;
class IPlayerDataService;

class NoConnectionPopUp final : public PopUpPresenter {
 public:
  static constexpr const char* UnknownError = "Something bad happened";

  NoConnectionPopUp() : PopUpPresenter(PopUpEntry::None) {}

  void Setup(ConnectionErrorType errorType, const std::optional<BackendError>& backendError);
  void Refresh();

  ConnectionErrorType Error() const { return error; }
  const std::optional<BackendError>& ShownBackendError() const { return backendError_; }
  engine::Text* ErrorMessage() const { return errorMessage; }
  engine::Button* RefreshButton() const { return refresh; }
  engine::SceneObject* CloseButton() const { return closeButton; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  void Retry();
  void ShowCloseButton();

  IAuthenticationService* authentication_ = nullptr;
  IPlayerDataService* playerData_ = nullptr;
  ICatalogService* catalog_ = nullptr;
  engine::Text* errorMessage = nullptr;
  engine::Button* refresh = nullptr;
  engine::SceneObject* closeButton = nullptr;
  ConnectionErrorType error = ConnectionErrorType::AUTHENTICATION;
  std::optional<BackendError> backendError_;
};
