// The rating request in the whole game: the hub asks when its countdown is
// at 0; Later asks again after ten more hub entries, Rate opens the store
// page and never asks again.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "services/IPlayerDataService.h"
#include "ui/HubMenuFixture.h"
#include "ui/IPopUpManager.h"

namespace {

class AppEvaluationPopUp : public hubtest::HubMenuFixture {
 protected:
  engine::SceneObject& Button(const std::string& name) {
    return *Root("AppEvaluationPopUp")->FindChild("Panel/" + name);
  }
  // Back to the hub from the map: one more hub entry.
  void EnterHubAgain() {
    ASSERT_TRUE(GoTo<MapSelectionState>());
    ASSERT_TRUE(GoTo<HubState>());
    Frames(2);
  }
  bool Asked() { return Root("AppEvaluationPopUp") != nullptr; }
};

TEST_F(AppEvaluationPopUp, LaterAsksAgainOnTheEleventhHubEntryAndRateNeverAgain) {
  Services<IPlayerDataService>().SetAppEvaluationCountdown(0);
  StartInHub();
  Frames(2);
  ASSERT_TRUE(Asked()) << "the hub entered with the countdown at 0 asks";
  EXPECT_TRUE(Services<IPopUpManager>().PopUpOpen());

  Tap(Button("Later"));
  EXPECT_EQ(Services<IPlayerDataService>().AppEvaluationCountdown(), 10);
  ASSERT_TRUE(FramesUntil([&] { return !Asked(); }));
  EXPECT_FALSE(Services<IPopUpManager>().PopUpOpen());

  for (int entry = 1; entry <= 10; ++entry) {
    EnterHubAgain();
    EXPECT_FALSE(Asked()) << "entry " << entry;
  }
  EXPECT_EQ(Services<IPlayerDataService>().AppEvaluationCountdown(), 0);
  EnterHubAgain();
  ASSERT_TRUE(Asked()) << "the eleventh entry asks again";

  engine::CapturingLogSink log;
  Tap(Button("Rate"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Information, "Open address https://store.offboard.example/app"));
  EXPECT_EQ(Services<IPlayerDataService>().AppEvaluationCountdown(), -1);
  ASSERT_TRUE(FramesUntil([&] { return !Asked(); }));
  EnterHubAgain();
  EXPECT_FALSE(Asked());
  EXPECT_EQ(Services<IPlayerDataService>().AppEvaluationCountdown(), -1);
}

}  // namespace
