// Draws the hub on each of its tabs and the level map's overlay with the real
// renderer offscreen, at a phone and a desktop size, into the build
// directory (hub-<tab>-<width>x<height>.png, hub-energy-empty-<width>x<height>.png,
// map-overlay-<width>x<height>.png),
// and checks the pixels where the layout puts the bars and the tabs.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Text.h"
#include "support/Screenshot.h"
#include "ui/HubScreenshotFixture.h"

namespace {

using hubtest::Describe;
using hubtest::Near;
using hubtest::Rgb;
using hubtest::Size;

const Rgb Gold{255, 181, 46};  // the selected tab
const Rgb Navy{27, 42, 74};    // the bars

class HubScreenshot : public hubtest::HubScreenshotFixture {};

TEST_F(HubScreenshot, EveryTabAndTheMapOverlayAtAPhoneAndADesktopSize) {
  const std::array<std::pair<HubMenuTab, const char*>, 5> tabs{{{HubMenuTab::AIRPORT, "airport"},
                                                                {HubMenuTab::SHOP, "shop"},
                                                                {HubMenuTab::LEADERBOARD, "leaderboard"},
                                                                {HubMenuTab::INVENTORY, "inventory"},
                                                                {HubMenuTab::ACHIEVEMENTS, "achievements"}}};
  StartInHub();
  for (const Size& size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    for (const auto& [tab, name] : tabs) {
      Bus().Fire(UISignals::OpenPanel(tab, StoreId::GemStore));
      Settle();
      const auto shot = Shot(std::string("hub-") + name + "-" + size.Name());
      ASSERT_EQ(shot.width, size.width);
      const int selected = HubMenuPresenter::ToggleIndex(tab);
      for (int i = 0; i < 5; ++i) {
        // Beside the icon, on the tile's face.
        const Rgb colour = At(shot, ToggleAt(i).Object(), 0.12f, 0.5f);
        EXPECT_EQ(Near(colour, Gold, 40), i == selected) << name << ": toggle " << i << " is " << Describe(colour);
      }
      const Rgb bar = At(shot, *Root("HubMenu")->FindChild("TopBar"), 0.02f, 0.5f);
      EXPECT_TRUE(Near(bar, Navy, 30)) << name << ": the top bar is " << Describe(bar);
    }
  }

  // Out of energy: the "+" hint and the countdown under the energy pill.
  Bus().Fire(BackendSignals::CurrencyUpdate(CurrencyType::Energy, 0));
  Services<IPlayerDataService>().PlayerData()->EnergyTimer = Engine().Clock().NowTicks() + 12 * engine::TicksPerMinute +
                                                             34 * engine::TicksPerSecond + engine::TicksPerSecond / 2;
  Frames(31);
  ASSERT_EQ(Counter("Energy").timer->GetText().substr(0, 3), "12:");
  for (const Size& size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    Shot("hub-energy-empty-" + size.Name());
  }

  ASSERT_TRUE(GoTo<MapSelectionState>());
  for (const Size& size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    Settle();
    const auto shot = Shot("map-overlay-" + size.Name());
    const Rgb bar = At(shot, *Root("MapSelectionOverlay")->FindChild("TopBar"), 0.3f, 0.2f);
    EXPECT_TRUE(Near(bar, Navy, 30)) << "the overlay's bar is " << Describe(bar);
  }
}

}  // namespace
