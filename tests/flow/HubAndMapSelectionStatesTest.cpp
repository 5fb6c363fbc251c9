// The hub and map-selection states in the whole game, headless: what each
// hub entry does with the app-rating countdown, the move from the hub to
// the level map step by step, a fresh hub menu on every entry, and a map
// key that failed to load.
#include <gtest/gtest.h>

#include "assets/AssetCatalogue.h"
#include "engine/log/Log.h"
#include "flow/MetaGameFixture.h"
#include "flow/states/BootState.h"
#include "loading/LoadingUIPresenter.h"

namespace {

using metagametest::MetaGameFixture;

class HubAndMapSelectionStates : public MetaGameFixture {};

struct CountdownCase {
  int start;
  std::vector<int> requestsAfterEachEntry;  // rating pop-up requests so far
  std::vector<int> valueAfterEachEntry;
};

TEST_F(HubAndMapSelectionStates, EachHubEntryCountsTheAppRatingDown) {
  const std::vector<CountdownCase> cases{
      {3, {0, 0, 0, 1}, {2, 1, 0, 0}},
      {-1, {0, 0, 0}, {-1, -1, -1}},
      {0, {1, 2}, {0, 0}},
  };
  StartGame();
  auto& requests = Record<UISignals::ShowAppEvaluationPopUp>();
  auto& playerData = Services<IPlayerDataService>();
  for (const auto& test : cases) {
    ASSERT_TRUE(GoTo<MapSelectionState>());  // from the hub the boot reached, or the last case's
    playerData.SetAppEvaluationCountdown(test.start);
    requests.clear();
    for (size_t entry = 0; entry < test.valueAfterEachEntry.size(); ++entry) {
      if (entry > 0) {
        ASSERT_TRUE(GoTo<MapSelectionState>());
      }
      ASSERT_TRUE(GoTo<HubState>());
      EXPECT_EQ(static_cast<int>(requests.size()), test.requestsAfterEachEntry[entry])
          << "start " << test.start << ", entry " << entry + 1;
      EXPECT_EQ(playerData.AppEvaluationCountdown(), test.valueAfterEachEntry[entry])
          << "start " << test.start << ", entry " << entry + 1;
    }
  }
}

TEST_F(HubAndMapSelectionStates, MapViewSelectedLeavesTheHubBeforeTheMapLoadsAndEnters) {
  StartInHub();
  ASSERT_NE(Root("HubMenu"), nullptr);
  ASSERT_TRUE(Assets().IsLoaded(AssetCatalogue::UI::HubMenu));

  // The frame on which each step of the move was first seen.
  int frame = 0, hubMenuGone = -1, hubKeysGone = -1, mapKeysLoaded = -1, mapMade = -1, active = -1;
  auto see = [&frame](int& at, bool happened) {
    if (happened && at < 0) at = frame;
  };
  Bus().Fire(MetaGameSignals::MapViewSelected{});
  const bool arrived = FramesUntil([&] {
    ++frame;
    see(hubMenuGone, Root("HubMenu") == nullptr);
    see(hubKeysGone, !Assets().IsLoaded(AssetCatalogue::UI::HubMenu) && !Assets().IsLoaded(AssetCatalogue::UI::Shop));
    see(mapKeysLoaded, Assets().IsLoaded(AssetCatalogue::UI::MapSelectionOverlay));
    see(mapMade, Root("MapSelectionOverlay") != nullptr);
    see(active, Machine().IsActive<MapSelectionState>());
    return active >= 0;
  });
  ASSERT_TRUE(arrived);
  EXPECT_GT(hubMenuGone, 0);
  EXPECT_LT(hubMenuGone, hubKeysGone);  // Exit, then Unload
  EXPECT_LT(hubKeysGone, mapKeysLoaded);
  EXPECT_LT(mapKeysLoaded, mapMade);  // Load, then Enter
  EXPECT_LE(mapMade, active);
  EXPECT_TRUE(Assets().IsLoaded(AssetCatalogue::UI::MapSelectionMenu));
  // The overlay lies above the map; the loading cover is gone.
  auto& roots = Engine().GetScene().Roots();
  const auto map = std::find(roots.begin(), roots.end(), Root("MapSelectionMenu"));
  const auto overlay = std::find(roots.begin(), roots.end(), Root("MapSelectionOverlay"));
  ASSERT_NE(map, roots.end());
  EXPECT_LT(map, overlay);
  Frames(15);
  auto* cover = Root("LoadingScreen");
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(HubAndMapSelectionStates, EveryHubEntryMakesAFreshHubMenu) {
  StartInHub();
  engine::SceneObject* first = Root("HubMenu");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(GoTo<MapSelectionState>());
  EXPECT_TRUE(first->IsDestroyed());
  ASSERT_TRUE(GoTo<HubState>());
  engine::SceneObject* second = Root("HubMenu");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(CountRoots("HubMenu"), 1);
  // With its own airport tab; the old one went with the old menu.
  EXPECT_NE(second->FindChild("Panels/AirportTab"), nullptr);
}

class MapSelectionWithoutMap : public MetaGameFixture {
 protected:
  MapSelectionWithoutMap() : MetaGameFixture({"UI/MapSelectionMenu.prefab"}) {}
};

TEST_F(MapSelectionWithoutMap, AMapKeyThatFailedToLoadStopsTheMoveUnderTheLoadingCover) {
  StartInHub();
  engine::CapturingLogSink logs;
  Bus().Fire(MetaGameSignals::MapViewSelected{});
  ASSERT_TRUE(FramesUntil([&] { return logs.Contains(engine::LogLevel::Error, "Routine stopped by exception"); }));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Error loading UI/MapSelectionMenu"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Asset with id UI/MapSelectionMenu is not loaded."));
  Frames(30);
  EXPECT_FALSE(Machine().IsActive<MapSelectionState>());
  EXPECT_EQ(Root("MapSelectionOverlay"), nullptr);
  auto* cover = Root("LoadingScreen");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->ActiveSelf());
}

}  // namespace
