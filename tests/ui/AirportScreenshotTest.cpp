// Draws the airport's upgrade pop-up with a due claim, the account-level
// screen and the double-reward pop-up over the hub with the real renderer
// offscreen, at a phone and a desktop size, into the build directory
// (airport-upgrade-<size>.png, account-level-<size>.png,
// reward-popup-<size>.png), and checks the pixels where the claim buttons
// and the selected card stand.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/sdl/PixelImage.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "services/IPlayerDataService.h"
#include "support/Screenshot.h"
#include "ui/HubMenuFixture.h"
#include "ui/account/AccountLevelUIPresenter.h"
#include "ui/account/LevelRewardWidget.h"
#include "ui/account/RewardPopUIPresenter.h"
#include "ui/airport/AirportUpgradePopUIPresenter.h"
#include "ui/airport/TimerButton.h"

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

const Rgb Green{63, 203, 95};  // a usable claim button
const Rgb Gold{255, 181, 46};  // the selected reward card

struct Size {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class AirportScreenshot : public hubtest::HubMenuFixture {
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
  static Rgb At(const engine::PixelImage& shot, const engine::SceneObject& object, float u, float v) {
    engine::Vector2 corners[4];
    object.Rect()->WorldCorners(corners);
    const float x = corners[0].x + (corners[2].x - corners[0].x) * u;
    const float y = corners[0].y + (corners[2].y - corners[0].y) * v;
    return shot.At(static_cast<int>(x), shot.height - 1 - static_cast<int>(y));
  }
  template <class T>
  T* Front() {
    const auto& roots = Engine().GetScene().Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if ((*it)->IsDestroyed()) continue;
      if (auto* found = (*it)->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  std::unique_ptr<engine::SdlRenderBackend> backend;
};

TEST_F(AirportScreenshot, TheUpgradePopUpTheAccountLevelAndTheRewardPopUpAtAPhoneAndADesktopSize) {
  StartInHub();
  PlayerData& player = *Services<IPlayerDataService>().PlayerData();
  player.LevelStars = {3, 3};  // account level 2
  player.AirportProgress.coffeShop = 1;
  player.CoffeShopTimer = Engine().Clock().NowTicks() - engine::TicksPerHour;

  Bus().Fire(UISignals::ShowAirportUpgradePopUp("coffeeShop"));
  Frames(60);
  auto* upgrade = Front<AirportUpgradePopUIPresenter>();
  ASSERT_NE(upgrade, nullptr);
  for (const Size& size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    const auto shot = Shot("airport-upgrade-" + size.Name());
    const Rgb claim = At(shot, upgrade->CoffeeShopButton()->Object(), 0.9f, 0.45f);
    EXPECT_TRUE(Near(claim, Green, 50)) << "the due claim button is " << Describe(claim);
  }
  upgrade->Close();
  Frames(15);

  Bus().Fire(UISignals::ShowAccountLevelPopUp{});
  Frames(60);
  auto* account = Front<AccountLevelUIPresenter>();
  ASSERT_NE(account, nullptr);
  for (const Size& size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    const auto shot = Shot("account-level-" + size.Name());
    LevelRewardWidget& selected = *account->Cards()[1];
    ASSERT_EQ(selected.State(), LevelRewardWidget::RewardState::SELECTED);
    const Rgb face = At(shot, selected.Object(), 0.06f, 0.5f);
    EXPECT_TRUE(Near(face, Gold, 60)) << "the selected card is " << Describe(face);
  }

  account->ClaimLevel(2);
  Frames(30);
  auto* reward = Front<RewardPopUIPresenter>();
  ASSERT_NE(reward, nullptr);
  for (const Size& size : {Size{540, 960}, Size{1280, 720}}) {
    SCOPED_TRACE(size.Name());
    UseSize(size);
    Shot("reward-popup-" + size.Name());
    EXPECT_EQ(reward->LevelText()->GetText(), "LEVEL 2");
  }
}

}  // namespace
