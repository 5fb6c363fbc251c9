// The level map's overlay in the map-selection state of the whole game:
// its three buttons, pressed as a player would.
#include <gtest/gtest.h>

#include "ui/HubMenuFixture.h"

namespace {

// Walks from the hub to map selection and taps the overlay's settings, re-centre and back buttons.
// Recorders on the signal bus show what each tap sent, and the last tap is followed until the hub
// is active and the overlay gone.
class MapSelectionOverlayButtons : public hubtest::HubMenuFixture {
 protected:
  // Looks the button up anew on each call, so it works only while the overlay exists.
  engine::SceneObject& Button(const std::string& path) { return *Root("MapSelectionOverlay")->FindChild(path); }
};

TEST_F(MapSelectionOverlayButtons, SettingsReCentreAndBackToTheHub) {
  StartInHub();
  ASSERT_TRUE(GoTo<MapSelectionState>());
  Frames(15);
  // Recording starts before the taps, so their signals are caught.
  auto& settings = Record<UISignals::ShowSettingsPopUp>();
  auto& reCentres = Record<UISignals::ReCenterMapSelectionSignal>();
  Tap(Button("TopBar/Row/Settings"));
  ASSERT_EQ(settings.size(), 1u);
  EXPECT_FALSE(settings[0].inGame);
  EXPECT_FALSE(settings[0].pause);
  CloseSettings();
  Tap(Button("ReCenter"));
  EXPECT_EQ(reCentres.size(), 1u);

  auto& moves = Record<GameFlowSignals::GotoState>();
  Tap(Button("TopBar/Row/Back"));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].TargetState, std::type_index(typeid(HubState)));
  EXPECT_TRUE(FramesUntil([&] { return Machine().IsActive<HubState>(); }));
  EXPECT_EQ(Root("MapSelectionOverlay"), nullptr);
  EXPECT_NE(Root("HubMenu"), nullptr);
}

}  // namespace
