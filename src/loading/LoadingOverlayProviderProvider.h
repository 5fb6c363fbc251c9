// LoadingOverlayProviderProvider: owns the one overlay instance (made by the
// first Load, living as long as the app) and whether it is showing. Show
// always brings the overlay to the front but fades in only when hidden;
// Hide fades out only when showing, and the overlay counts as showing until
// that fade ends.
#pragma once

#include <string>

#include "assets/IAssetProvider.h"
#include "loading/ILoadingOverlayProvider.h"

namespace GenericSystems::LoadingOverlay {

class LoadingUIPresenter;

class LoadingOverlayProviderProvider final : public ILoadingOverlayProvider {
 public:
  static constexpr const char* OverlayKey = "UI/LoadingScreen.prefab";

  explicit LoadingOverlayProviderProvider(IAssetProvider& assetProvider) : assetProvider(assetProvider) {}

  engine::Routine Load() override;
  void Show() override;
  void Hide() override;

  bool IsShowing() const { return isShowing; }
  LoadingUIPresenter* Presenter() const;

 private:
  IAssetProvider& assetProvider;
  LoadingUIPresenter* loadingUIPresenter = nullptr;
  engine::SceneObject* overlay_ = nullptr;
  bool isShowing = false;
};

}  // namespace GenericSystems::LoadingOverlay
