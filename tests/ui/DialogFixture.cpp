/*
 * Builds a headless game on a temporary data directory and lets UI tests drive it frame by frame.
 * The constructor makes the host, loads the dialog templates, subscribes the event log and makes
 * the pop-up manager last. Most waiting then goes through Frames, which lets the embedded backend
 * finish before a frame runs, so results do not hang on thread timing. Taps enter as input events,
 * and the signals that follow come back through Record into `events`. The operator helpers go
 * round the game and work on its database file directly.
 */
#include "DialogFixture.h"

#include "ads/IAdsProvider.h"
#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/EmbeddedBackend.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/device/IDeviceIdentifier.h"
#include "engine/log/Log.h"
#include "engine/routines/IRoutineRunner.h"
#include "services/IAuthenticationService.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"

namespace uitest {

std::vector<std::string> DialogKeys() {
  return {AssetCatalogue::UI::ConfirmationPopUp,   AssetCatalogue::UI::AbortConfirmationPopUp,
          AssetCatalogue::UI::TutorialPopUp,       AssetCatalogue::UI::SettingsPopUp,
          AssetCatalogue::UI::HintPopUp,           AssetCatalogue::UI::AppEvaluationPopUp,
          AssetCatalogue::UI::EnergyPopUp,         AssetCatalogue::UI::LevelUpScreen,
          AssetCatalogue::UI::NoConnectionPopUp,   AssetCatalogue::UI::PurchaseConfirmationPopUp,
          AssetCatalogue::UI::ShopPopUp,           AssetCatalogue::UI::ItemInfoPopUp,
          AssetCatalogue::UI::ItemPurchasePopUp,   AssetCatalogue::UI::ItemSelectPopUp,
          AssetCatalogue::UI::RedeemVoucherPopUp,  AssetCatalogue::UI::AddFriendPopUp,
          AssetCatalogue::UI::AvatarSelectionPopup};
}

namespace {

// A sound without a case keeps its place in the log under its number, such as "sfx 7" for value 7,
// so an unexpected sound still breaks an exact comparison of `events`.
std::string SfxName(UISignals::AudioSfxSignal::SFX sfx) {
  using Sfx = UISignals::AudioSfxSignal::SFX;
  switch (sfx) {
    case Sfx::OPEN_POPUP:
      return "OPEN_POPUP";
    case Sfx::CLOSE_POPUP:
      return "CLOSE_POPUP";
    case Sfx::BUTTON_CLICK:
      return "BUTTON_CLICK";
    default:
      return "sfx " + std::to_string(static_cast<int>(sfx));
  }
}

}  // namespace

DialogFixture::DialogFixture() {
  engine::Log::SetStderrEnabled(false);
  GameOptions options;
  options.dataDirectory = data_.Path();
  options.headless = true;
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  // A fixed start keeps clock-dependent results the same from run to run. The value is seconds
  // since the Unix epoch turned into ticks, and the ll suffix makes the product 64-bit.
  options.utcStart = 1'715'328'000ll * engine::TicksPerSecond + engine::UnixEpochTicks;
  host_ = std::make_unique<GameHost>(options);

  auto& assets = Resolve<IAssetProvider>();
  auto& runner = Resolve<engine::IRoutineRunner>();
  auto ready = runner.StartRoutine(assets.Initialize());
  // At most 200 frames, so an initialization that never ends cannot hang the suite.
  for (int i = 0; i < 200 && ready.IsRunning(); ++i) host_->Loop().RunFrame();
  Load(DialogKeys());

  auto& bus = Bus();
  // The log's subscriptions share the owner `this` and are told apart by the numbers 0 to 8. A
  // test that adds its own under the same owner takes another number, as the abort test does with
  // 20.
  bus.Subscribe<UISignals::AudioSfxSignal>(this, 0, [this](const auto& s) { Record(SfxName(s.sfx)); });
  bus.Subscribe<UISignals::PopUpClosed>(this, 1, [this](const auto&) { Record("PopUpClosed"); });
  bus.Subscribe<CoreGameSignals::StopSimulationTimer>(this, 2, [this](const auto&) { Record("StopSimulationTimer"); });
  bus.Subscribe<CoreGameSignals::StartSimulationTimer>(this, 3,
                                                       [this](const auto&) { Record("StartSimulationTimer"); });
  // The tab and the pause flag go into the entry: tab 0 without pause reads "ShowShopPopUp 0",
  // with pause "ShowShopPopUp 0 pause".
  bus.Subscribe<UISignals::ShowShopPopUp>(this, 4, [this](const UISignals::ShowShopPopUp& s) {
    Record("ShowShopPopUp " + std::to_string(static_cast<int>(s.tab)) + (s.pause ? " pause" : ""));
  });
  bus.Subscribe<UISignals::ShowHintPopUp>(this, 5, [this](const auto&) { Record("ShowHintPopUp"); });
  bus.Subscribe<UISignals::ShowAbortConfirmationPopUp>(this, 6,
                                                       [this](const auto&) { Record("ShowAbortConfirmationPopUp"); });
  bus.Subscribe<UISignals::ShowConfirmationPopUp>(this, 7, [this](const auto&) { Record("ShowConfirmationPopUp"); });
  bus.Subscribe<GameFlowSignals::GotoState>(this, 8, [this](const auto&) { Record("GotoState"); });
  // Resolved after the log has subscribed: the tests expect a request such as ShowShopPopUp to be
  // logged ahead of the OPEN_POPUP it causes.
  Manager();
}

DialogFixture::~DialogFixture() {
  // The host goes first, while stderr logging is still off and the log its handlers write to, and
  // the data directory, still exist.
  host_.reset();
  engine::Log::SetStderrEnabled(true);
}

void DialogFixture::Record(const std::string& name) {
  // Stored before the callback runs, so onEvent already finds the name at the end of `events`.
  events.push_back(name);
  if (onEvent) onEvent(name);
}

void DialogFixture::Frames(int count) {
  // With another kind of backend client the cast gives null and the frames run without waiting.
  auto* backend = dynamic_cast<EmbeddedBackend*>(&Resolve<IBackendClient>());
  for (int i = 0; i < count; ++i) {
    if (backend) backend->WaitUntilIdle();
    host_->Loop().RunFrame();
  }
}

bool DialogFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Tested before each frame and once more after the last, so a condition that already holds
    // costs no frame and one met by the final frame still counts.
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void DialogFixture::Tap(const engine::SceneObject& object) { TapAlong(object, 0.5f); }

void DialogFixture::TapAlong(const engine::SceneObject& object, float along) {
  engine::Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  // Corners 0 and 1 span the left edge and corner 3 lies on the right. With the left at 100 and
  // the right at 300, along 0.5 gives x 200. The height is the middle of the left edge, which fits
  // an upright rectangle.
  const engine::Vector2 point{corners[0].x + (corners[3].x - corners[0].x) * along,
                              (corners[0].y + corners[1].y) * 0.5f};
  Engine().PushInput(engine::InputEvent::Down(1, point));
  Engine().PushInput(engine::InputEvent::Up(1, point));
  Frames(1);
}

void DialogFixture::Load(const std::vector<std::string>& keys) {
  auto& assets = Resolve<IAssetProvider>();
  auto loading = Resolve<engine::IRoutineRunner>().StartRoutine(assets.LoadAssets(keys));
  // Runs the loop directly rather than through Frames, so loading does not wait for the backend.
  for (int i = 0; i < 600 && loading.IsRunning(); ++i) host_->Loop().RunFrame();
  for (const auto& key : keys) EXPECT_TRUE(assets.IsLoaded(key)) << key;
}

void DialogFixture::LogIn() {
  auto& playerData = Resolve<IPlayerDataService>();
  auto& catalog = Resolve<ICatalogService>();
  auto& inventory = Resolve<IInventoryService>();
  Resolve<IAuthenticationService>().Authenticate({});
  // A failed ASSERT returns from LogIn alone; the calling test goes on unless it checks for the
  // failure itself.
  ASSERT_TRUE(FramesUntil([&] {
    return playerData.PlayerData() && catalog.GetCatalogItembyId("400") &&
           inventory.GetCurrencyValue(CurrencyType::Gem) > 0;
  })) << "the player did not arrive";
}

void DialogFixture::WithBackendRules(const std::function<void(BackendRules&, const std::string&)>& work) {
  // The calls in flight must finish first, because a second storage is opened on the same database
  // file below. The reference cast throws std::bad_cast if the client is not the embedded backend.
  dynamic_cast<EmbeddedBackend&>(Resolve<IBackendClient>()).WaitUntilIdle();
  const BackendContent content =
      BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
  SqliteBackendStorage storage(data_.Path() / "backend.sqlite");
  const ReceiptSigner receipts("test-receipt-key");
  // The rules live until this method returns, so `work` must not keep the reference it is given.
  BackendRules rules(storage, content, Resolve<engine::IUtcClock>(), receipts);
  work(rules, Resolve<engine::IDeviceIdentifier>().UniqueIdentifier());
}

void DialogFixture::StoreStars(int stars) {
  WithBackendRules([stars](BackendRules& rules, const std::string& device) {
    const auto stored = rules.OperatorSetStars(device, stars);
    ASSERT_TRUE(stored.Ok()) << stored.Error.ErrorReport;
  });
}

void DialogFixture::GrantOnBackend(const std::string& itemId) {
  // Capturing by reference is enough here, since the work runs before WithBackendRules returns.
  WithBackendRules([&itemId](BackendRules& rules, const std::string& device) {
    const auto granted = rules.OperatorGrantItem(device, itemId);
    ASSERT_TRUE(granted.Ok()) << granted.Error.ErrorReport;
  });
}

void DialogFixture::StartAdverts() {
  auto& ads = Resolve<GenericSystems::Ads::IAdsProvider>();
  ads.Initialize();
  // FramesUntil gives up after its default 600 frames, which is 20 seconds at the 30 frames a
  // second that Seconds counts with.
  ASSERT_TRUE(FramesUntil([&] { return ads.IsReady("Test"); })) << "no advert became ready";
}

}  // namespace uitest
