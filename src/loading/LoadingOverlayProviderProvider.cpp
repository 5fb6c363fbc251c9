/*
 * Creates the loading overlay on demand and switches it on and off through its presenter. Load
 * fills the overlay and presenter pointers, and Show and Hide reach them through Presenter, which
 * yields null until then.
 */
#include "loading/LoadingOverlayProviderProvider.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "loading/LoadingUIPresenter.h"

namespace GenericSystems::LoadingOverlay {

LoadingUIPresenter* LoadingOverlayProviderProvider::Presenter() const {
  // The destroyed check comes first because the presenter belongs to the overlay object and its
  // raw pointer is not cleared with it.
  return overlay_ && !overlay_->IsDestroyed() ? loadingUIPresenter : nullptr;
}

engine::Routine LoadingOverlayProviderProvider::Load() {
  // A repeated Load ends here, so the existing instance is kept.
  if (assetProvider.IsLoaded(OverlayKey)) co_return;
  co_await assetProvider.LoadAsset(OverlayKey);
  // A failed load is already logged; Show and Hide then have nothing to act on.
  if (!assetProvider.IsLoaded(OverlayKey)) co_return;
  overlay_ = assetProvider.GetAssetInstance(OverlayKey);
  loadingUIPresenter = overlay_->GetComponent<LoadingUIPresenter>();
  if (!loadingUIPresenter) engine::Log::Error(std::string(OverlayKey) + " has no LoadingUIPresenter");
}

void LoadingOverlayProviderProvider::Show() {
  LoadingUIPresenter* presenter = Presenter();
  if (!presenter) {
    engine::Log::Warning("The loading overlay is shown before it was loaded");
    return;
  }
  presenter->SetVisible(true);
  if (isShowing) return;
  presenter->FadeIn();
  isShowing = true;
}

void LoadingOverlayProviderProvider::Hide() {
  LoadingUIPresenter* presenter = Presenter();
  if (!presenter || !isShowing) return;
  presenter->FadeOut([this] {
    // The presenter is looked up again because the overlay may have been destroyed during the
    // fade.
    LoadingUIPresenter* faded = Presenter();
    if (!faded) return;
    faded->Object().SetActive(false);
    faded->SetVisible(false);
    isShowing = false;
  });
}

}  // namespace GenericSystems::LoadingOverlay
