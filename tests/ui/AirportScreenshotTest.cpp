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
#include "ui/HubScreenshotFixture.h"
#include "ui/account/AccountLevelUIPresenter.h"
#include "ui/account/LevelRewardWidget.h"
#include "ui/account/RewardPopUIPresenter.h"
#include "ui/airport/AirportUpgradePopUIPresenter.h"
#include "ui/airport/TimerButton.h"

namespace {

using hubtest::Describe;
using hubtest::Near;
using hubtest::Rgb;
using hubtest::Size;

const Rgb Green{63, 203, 95};  // a usable claim button
const Rgb Gold{255, 181, 46};  // the selected reward card

class AirportScreenshot : public hubtest::HubScreenshotFixture {
 protected:
  template <class T>
  T* Front() {
    const auto& roots = Engine().GetScene().Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if ((*it)->IsDestroyed()) continue;
      if (auto* found = (*it)->GetComponent<T>()) return found;
    }
    return nullptr;
  }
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
