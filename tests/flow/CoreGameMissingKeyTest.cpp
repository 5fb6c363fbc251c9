// A board or screen key that did not load: the swap state's Enter raises
// NotLoadedException, which stops the transition. The game runs on, the
// loading overlay stays over the level map, nothing of the half-built phase
// stays live, and asking again fails the same way (the load failure
// itself is logged the first time only).
#include <gtest/gtest.h>

#include <string>

#include "CoreGameFixture.h"
#include "assets/AssetCatalogue.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/MapSelectionState.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "loading/LoadingUIPresenter.h"
#include "signals/Signals.h"

namespace {

class CoreGameMissingKey : public flowtest::CoreGameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  CoreGameMissingKey() : CoreGameFixture({GetParam()}) {}
};

TEST_P(CoreGameMissingKey, StopsTheSwapEntryAndLeavesTheOverlayUp) {
  const std::string key = GetParam();
  engine::CapturingLogSink log;
  auto& overlay = dynamic_cast<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider&>(
      services.Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
  auto& assets = services.Resolve<IAssetProvider>();

  ArriveAtMap();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    log.Clear();
    RequestLevel(1);
    Frames(60);
    EXPECT_TRUE(IsActive<MapSelectionState>());
    // The load failure is logged the first time only (once per run).
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Error loading " + key + ". Exception: No content file"),
              attempt == 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "Routine stopped by exception: NotLoadedException: Asset with id " + key + " is not loaded."));
    // Only that failure: no second subscription, no other fault.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), attempt == 1 ? 2u : 1u)
        << testing::PrintToString(log.Messages(engine::LogLevel::Error));
    EXPECT_TRUE(overlay.IsShowing());
    ASSERT_NE(overlay.Presenter(), nullptr);
    EXPECT_TRUE(overlay.Presenter()->Object().ActiveInHierarchy());
  }

  // Nothing of the phase answers: its board, screen and banner are gone,
  // and the start of the simulation reaches no swap state.
  EXPECT_TRUE(assets.IsLoaded(AssetCatalogue::UI::PhaseChangeAnimation));
  const size_t before = fired.size();
  services.Resolve<ISignalBus>().Fire(GameFlowSignals::StartSimulationMode{});
  Frames(100);
  EXPECT_TRUE(FiredSince("GameFlowSignals.GotoState", before).empty());
  EXPECT_TRUE(IsActive<MapSelectionState>());
}

// A board element, the swap screen (made before the state subscribes) and
// the banner (made after it subscribed and started drag-and-drop).
INSTANTIATE_TEST_SUITE_P(BoardOrScreenKey, CoreGameMissingKey,
                         ::testing::Values(AssetCatalogue::GameElements::MapView, AssetCatalogue::UI::SwapModeUI,
                                           AssetCatalogue::UI::LevelBeginAnimation));

}  // namespace
