/*
 * Runs the map screen as four routines: Load brings in the assets behind the loading overlay,
 * Enter makes instances from them, Exit releases the instances and Unload drops the assets. Enter
 * depends on a finished Load, and the overlay that Load shows stays up until Enter hides it.
 */
#include "flow/states/MapSelectionState.h"

#include "assets/AssetCatalogue.h"
#include "audio/IAudioService.h"
#include "loading/ILoadingOverlayProvider.h"

MapSelectionState::MapSelectionState(IAudioService& audioService,
                                     GenericSystems::LoadingOverlay::ILoadingOverlayProvider& loadingOverlayProvider,
                                     IAssetProvider& assetProvider)
    : BaseStateWithAssets(assetProvider), audioService(audioService), loadingOverlayProvider(loadingOverlayProvider) {}

const std::vector<std::string>& MapSelectionState::AssetKeys() {
  using UI = AssetCatalogue::UI;
  // Built once on the first call, so the returned reference stays valid for later callers.
  static const std::vector<std::string> keys{UI::MapSelectionOverlay, UI::MapSelectionMenu, UI::SelectLevelPopUp,
                                             UI::LockedLevelPopUp,    UI::SettingsPopUp,    UI::ShopPopUp,
                                             UI::EnergyPopUp};
  return keys;
}

engine::Routine MapSelectionState::Load() {
  // The overlay is loaded before Show, which needs an instance to act on.
  co_await loadingOverlayProvider.Load();
  loadingOverlayProvider.Show();
  co_await LoadAssets(AssetKeys());
}

engine::Routine MapSelectionState::Enter() {
  // A key that failed to load raises NotLoadedException here, which stops the
  // move with the loading overlay still up.
  GetAssetInstance(AssetCatalogue::UI::MapSelectionMenu);
  GetAssetInstance(AssetCatalogue::UI::MapSelectionOverlay);
  audioService.PlayMusic(AssetCatalogue::Sounds::MusicMetagame);
  loadingOverlayProvider.Hide();
  co_await engine::NextFrame{};
}

engine::Routine MapSelectionState::Exit() {
  // Only the instances go here; the loaded assets stay until Unload.
  ReleaseAssetInstances();
  co_await engine::NextFrame{};
}

engine::Routine MapSelectionState::Unload() {
  UnloadLoadedAssets();
  co_await engine::NextFrame{};
}
