// The boot in the real composition, headless, from the game's start-up: the
// order of its steps as the player's services see them, the stores that
// wait for the player's data, the social SDK's start, the dialogs it leaves
// loaded, and a backend that fails and comes back while the boot waits
// behind the loading overlay with the no-connection pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "ads/IAdsProvider.h"
#include "assets/IAssetProvider.h"
#include "audio/AudioSfxLayer.h"
#include "audio/IAudioSystem.h"
#include "backend/EmbeddedBackend.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "flow/states/BootState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "loading/LoadingUIPresenter.h"
#include "services/IPlayerDataService.h"
#include "services/social/SimulatedSocialSdk.h"
#include "shop/IShopController.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "ui/IPopUpManager.h"
#include "ui/popups/NoConnectionPopUp.h"

namespace {

using flowtest::BootFixture;
constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();
using Overlay = GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider;

// The boot's dialogs that have a template in the content (the others are left out with an error).
std::vector<std::string> DialogsWithContent() {
  std::vector<std::string> keys;
  for (const auto& key : BootState::DialogKeys()) {
    const std::filesystem::path file = std::filesystem::path(OFFBOARD_CONTENT_DIR) / key;
    if (std::filesystem::exists(file) || std::filesystem::exists(file.string() + ".prefab")) keys.push_back(key);
  }
  return keys;
}

class BootStateTest : public BootFixture {
 protected:
  // Runs until the hub is active, noting the first frame each boot step is seen done.
  struct Steps {
    std::uint64_t overlayShown = Never;
    std::uint64_t dialogsLoaded = Never;
    std::uint64_t audioSetUp = Never;
    std::uint64_t socialActivated = Never;
    std::uint64_t adsInitialised = Never;
  };
  Steps RunToHub(int maxFrames) {
    Steps steps;
    auto& assets = Resolve<IAssetProvider>();
    auto& overlay = dynamic_cast<Overlay&>(Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
    auto& audio = Resolve<GenericSystems::AudioSystem::IAudioSystem>();
    auto& social = Resolve<SimulatedSocialSdk>();
    auto& ads = Resolve<GenericSystems::Ads::IAdsProvider>();
    const auto dialogs = DialogsWithContent();
    auto note = [&](std::uint64_t& at, bool done) {
      if (done && at == Never) at = FrameCount();
    };
    for (int i = 0; i < maxFrames && !Machine().IsActive<HubState>(); ++i) {
      Frame();
      note(steps.overlayShown, overlay.IsShowing());
      bool loaded = true;
      for (const auto& key : dialogs) loaded = loaded && assets.IsLoaded(key);
      note(steps.dialogsLoaded, loaded);
      note(steps.audioSetUp, audio.HasLayer<GenericSystems::AudioSystem::AudioSfxLayer>());
      note(steps.socialActivated, social.Activations() > 0);
      note(steps.adsInitialised, ads.IsInitialized());
    }
    return steps;
  }
};

TEST_F(BootStateTest, LoadThenEnterInTheirOrderAndTheHubOnlyOnceThePlayersDataIsThere) {
  Start();
  const Steps steps = RunToHub(300);
  ASSERT_TRUE(Machine().IsActive<HubState>());

  // Load: the overlay covers the screen before the dialogs are in.
  EXPECT_LT(steps.overlayShown, steps.dialogsLoaded);
  // Enter: audio after the Load, then the social SDK and the login started together.
  EXPECT_LT(steps.dialogsLoaded, steps.audioSetUp);
  const std::uint64_t loggedIn = FirstFrameOf("BackendSignals.PlayerAuthenticated");
  EXPECT_LT(steps.audioSetUp, steps.socialActivated);
  EXPECT_LT(steps.audioSetUp, loggedIn);
  EXPECT_LE(steps.socialActivated, loggedIn);
  // The ad service was started by the boot too; it reports ready a moment later.
  if (steps.adsInitialised == Never) {
    EXPECT_TRUE(RunUntil([&] { return Resolve<GenericSystems::Ads::IAdsProvider>().IsInitialized(); }, 30));
  } else {
    EXPECT_GT(steps.adsInitialised, steps.audioSetUp);
  }

  // The data, then the stores, then the hub, asked for once, the frame after the data came.
  const std::uint64_t data = FirstFrameOf("BackendSignals.PlayerDataUpdateResult");
  const auto gotos = FiresOf("GameFlowSignals.GotoState");
  ASSERT_EQ(gotos.size(), 1u);
  ASSERT_NE(data, Never);
  EXPECT_LT(loggedIn, data);
  EXPECT_LE(data, gotos[0].frame);
  EXPECT_LE(gotos[0].frame - data, 1u) << "the boot looks every frame";
  for (const char* store : {"ShopSignals.StoreLoadSucceeded", "ShopSignals.StoreLoadFailed"}) {
    for (const auto& fire : FiresOf(store)) EXPECT_GE(fire.frame, gotos[0].frame) << store;
  }
  auto& shop = Resolve<IShopController>();
  EXPECT_TRUE(RunUntil(
      [&] {
        return shop.IsLoaded(StoreId::GemStore) && shop.IsLoaded(StoreId::AirCoinStore) &&
               shop.IsLoaded(StoreId::ItemStore);
      },
      30));
}

TEST_F(BootStateTest, TheDialogsStayLoadedAfterTheBootAndAMissingOneIsLeftOut) {
  EXPECT_EQ(BootState::DialogKeys(),
            (std::vector<std::string>{"UI/ConfirmationPopUp", "UI/SettingsPopUp", "UI/ItemPurchasePopUp.prefab",
                                      "UI/NoConnectionPopUp.prefab", "UI/HintPopUp.prefab",
                                      "UI/PurchaseConfirmationPopUp.prefab", "UI/RedeemVoucherPopUp.prefab"}));
  engine::CapturingLogSink logs;
  Start();
  RunToHub(300);
  ASSERT_TRUE(Machine().IsActive<HubState>()) << "a dialog without a template does not hold up the boot";
  Frames(3);  // the boot's Exit and Unload have run
  auto& assets = Resolve<IAssetProvider>();
  const auto present = DialogsWithContent();
  for (const auto& key : BootState::DialogKeys()) {
    const bool hasContent = std::find(present.begin(), present.end(), key) != present.end();
    EXPECT_EQ(assets.IsLoaded(key), hasContent) << key;
    if (!hasContent) {
      EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Error loading " + key)) << key;
    }
  }
  for (const char* mustLoad : {"UI/ConfirmationPopUp", "UI/NoConnectionPopUp.prefab",
                               "UI/PurchaseConfirmationPopUp.prefab", "UI/HintPopUp.prefab"}) {
    EXPECT_TRUE(assets.IsLoaded(mustLoad)) << mustLoad;
  }
}

// The social SDK's start never holds up the boot; an SDK that is up already
// is told of the activation at once.
struct SocialCase {
  const char* name;
  bool available;
  int activations;
};

class BootSocialSdkTest : public BootStateTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(BootSocialSdkTest, IsToldOfTheActivationOnceUpAndAFailedStartIsOnlyLogged) {
  const SocialCase& c = GetParam();
  engine::CapturingLogSink logs;
  auto& social = Resolve<SimulatedSocialSdk>();
  social.SetAvailable(c.available);
  Start();
  RunToHub(300);
  ASSERT_TRUE(Machine().IsActive<HubState>());
  EXPECT_EQ(social.Activations(), c.activations);
  EXPECT_EQ(logs.Contains(engine::LogLevel::Error, BootState::SocialSdkFailure), !c.available);
  if (!c.available) return;
  Boot().InitializeSocialSdk();
  EXPECT_EQ(social.Activations(), 2) << "an initialised SDK hears of it in the same call";
}

INSTANTIATE_TEST_SUITE_P(Starts, BootSocialSdkTest,
                         ::testing::Values(SocialCase{"Available", true, 1}, SocialCase{"Failing", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The backend does not answer the boot: the login, or the player's data
// after a login that went through. The boot stays behind the overlay with
// the no-connection pop-up (its template cached by the Load) for as long as
// it takes: no store is asked for, no state change, no retry of its own. A
// refresh while the backend is still away brings the pop-up back; once it
// is back, one refresh lets the data in and the hub comes the frame after.
struct OutageCase {
  const char* name;
  bool offlineAtStart;  // else from the login's answer on
  ConnectionErrorType error;
};

class BootOutageTest : public BootStateTest, public ::testing::WithParamInterface<OutageCase> {};

TEST_P(BootOutageTest, HoldsTheBootBehindTheOverlayUntilARefreshAfterTheBackendIsBack) {
  const OutageCase& c = GetParam();
  engine::CapturingLogSink logs;
  auto& bus = Resolve<ISignalBus>();
  Backend().SetOffline(c.offlineAtStart);
  // Subscribed before the services exist, so the backend goes before they ask for the data.
  bus.Subscribe<BackendSignals::PlayerAuthenticated>(
      this, 0, [this](const BackendSignals::PlayerAuthenticated&) { Backend().SetOffline(true); });
  Start();
  ASSERT_TRUE(RunUntil([&] { return OpenNoConnectionPopUp() != nullptr; }, 300));
  bus.TryUnsubscribe<BackendSignals::PlayerAuthenticated>(this, 0);

  // Five minutes of waiting.
  Frames(5 * 60 * 30);
  EXPECT_TRUE(Machine().IsActive<EmptyState>()) << "the boot's Enter has not finished";
  EXPECT_EQ(Resolve<IPlayerDataService>().PlayerData(), nullptr);
  EXPECT_TRUE(FiresOf("GameFlowSignals.GotoState").empty());
  EXPECT_TRUE(FiresOf("ShopSignals.StoreLoadSucceeded").empty());
  EXPECT_TRUE(FiresOf("ShopSignals.StoreLoadFailed").empty()) << "no store before the player's data";
  const size_t shown = FiresOf("UISignals.ShowNoConnectionSignal").size();
  EXPECT_EQ(static_cast<size_t>(LiveNoConnectionPopUps()), shown) << "nothing retried by itself";
  auto& overlay = dynamic_cast<Overlay&>(Resolve<GenericSystems::LoadingOverlay::ILoadingOverlayProvider>());
  EXPECT_TRUE(overlay.IsShowing());

  // The last failure's pop-up is in front, over the overlay.
  NoConnectionPopUp* popUp = OpenNoConnectionPopUp();
  ASSERT_NE(popUp, nullptr);
  const auto& roots = Resolve<engine::Engine>().GetScene().Roots();
  const auto at = [&](const engine::SceneObject* root) { return std::find(roots.begin(), roots.end(), root); };
  EXPECT_GT(at(&popUp->Object()), at(&overlay.Presenter()->Object()));
  EXPECT_EQ(popUp->Error(), c.error);
  EXPECT_EQ(popUp->ErrorMessage()->GetText(), "the backend is offline (offline setting)");

  // Still away: the retry fails again and shows a new pop-up.
  Tap(popUp->RefreshButton()->Object());
  EXPECT_TRUE(popUp->IsClosing());
  ASSERT_TRUE(RunUntil([&] { return FiresOf("UISignals.ShowNoConnectionSignal").size() > shown; }, 10));
  EXPECT_TRUE(Machine().IsActive<EmptyState>());

  // Back: one refresh, the data, the hub in the frame after, the stores asked for.
  Backend().SetOffline(false);
  popUp = OpenNoConnectionPopUp();
  ASSERT_NE(popUp, nullptr);
  ASSERT_EQ(popUp->Error(), c.error);
  Tap(popUp->RefreshButton()->Object());
  ASSERT_TRUE(RunUntil([&] { return Machine().IsActive<HubState>(); }, 60));
  const std::uint64_t data = FirstFrameOf("BackendSignals.PlayerDataUpdateResult");
  const auto gotos = FiresOf("GameFlowSignals.GotoState");
  ASSERT_EQ(gotos.size(), 1u);
  EXPECT_LE(data, gotos[0].frame);
  EXPECT_LE(gotos[0].frame - data, 1u);
  // The one pop-up of the hub is the tutorial prompt a new player gets.
  EXPECT_EQ(Resolve<IPopUpManager>().PopUpCount(), 1);
  EXPECT_TRUE(RunUntil(
      [&] {
        return FiresOf("ShopSignals.StoreLoadSucceeded").size() + FiresOf("ShopSignals.StoreLoadFailed").size() >= 3;
      },
      30));
}

INSTANTIATE_TEST_SUITE_P(Outages, BootOutageTest,
                         ::testing::Values(OutageCase{"Login", true, ConnectionErrorType::AUTHENTICATION},
                                           OutageCase{"PlayerData", false, ConnectionErrorType::PROFILE}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
