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
#include "ui/HubMenuFixture.h"

namespace {

using Rgb = std::array<int, 3>;

bool Near(const Rgb& colour, const Rgb& expected, int tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - expected[i]) > tolerance) return false;
  }
  return true;
}

std::string Describe(const Rgb& c) {
  return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

const Rgb Gold{255, 181, 46};  // the selected tab
const Rgb Navy{27, 42, 74};    // the bars

struct Size {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class HubScreenshot : public hubtest::HubMenuFixture {
 protected:
  void UseSize(const Size& size) {
    Engine().PushInput(engine::InputEvent::Resized({static_cast<float>(size.width), static_cast<float>(size.height)}));
    Frames(2);
    backend = engine::SdlRenderBackend::CreateOffscreen(size.width, size.height,
                                                        {Engine().Options().fontFile, Engine().Options().boldFontFile});
    ASSERT_NE(backend, nullptr);
  }

  engine::PixelImage Shot(const std::string& name) {
    return testsupport::Screenshot(Engine(), *backend, std::filesystem::path(OFFBOARD_BINARY_DIR) / (name + ".png"),
                                   [&] { Frames(1); });
  }

  // The screenshot's colour at a point of the object's rectangle, given as
  // shares of its width and height from the lower-left corner.
  static Rgb At(const engine::PixelImage& shot, const engine::SceneObject& object, float u, float v) {
    engine::Vector2 corners[4];
    object.Rect()->WorldCorners(corners);
    const float x = corners[0].x + (corners[2].x - corners[0].x) * u;
    const float y = corners[0].y + (corners[2].y - corners[0].y) * v;
    return shot.At(static_cast<int>(x), shot.height - 1 - static_cast<int>(y));
  }

  std::unique_ptr<engine::SdlRenderBackend> backend;
};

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
