#include <cstdlib>

#include "ads/AdCoverPresenter.h"
#include "ads/AdsProvider.h"
#include "ads/SimulatedAdService.h"
#include "assets/AddressedAssetProvider.h"
#include "audio/AudioService.h"
#include "audio/AudioSystem.h"
#include "audio/ExposedContainer.h"
#include "audio/PlayAudioComponent.h"
#include "audio/SettingsManager.h"
#include "backend/BackendCrypto.h"
#include "backend/EmbeddedBackend.h"
#include "backend/ReceiptSigner.h"
#include "backend/remote/HttpBackendClient.h"
#include "board/BoardInstaller.h"
#include "board/input/BoardInputBindings.h"
#include "composition/GameHost.h"
#include "composition/GameStates.h"
#include "composition/Installers.h"
#include "composition/scenario/ReplayLevelVerifier.h"
#include "engine/Engine.h"
#include "engine/audio/AudioAssetReaders.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/device/FileDeviceIdentifier.h"
#include "engine/device/FilePreferences.h"
#include "engine/device/Localization.h"
#include "engine/device/SpawnUrlOpener.h"
#include "engine/frame/FrameLoop.h"
#include "engine/log/Log.h"
#include "engine/platform/notify/LibnotifyDesktopNotifier.h"
#include "engine/platform/sdl/audio/SdlAudioDevice.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/util/UtcClock.h"
#include "flow/statemachine/GameStateMachine.h"
#include "flow/states/LevelStartBannerPresenter.h"
#include "loading/LoadingOverlayProviderProvider.h"
#include "loading/LoadingUIPresenter.h"
#include "services/AchievementsService.h"
#include "services/AuthenticationService.h"
#include "services/CatalogService.h"
#include "services/InventoryService.h"
#include "services/LeaderboardService.h"
#include "services/NotificationService.h"
#include "services/PlayerDataService.h"
#include "services/PuzzleRewardService.h"
#include "services/analytics/AttributionAnalyticsStart.h"
#include "services/analytics/LocalAttributionAnalytics.h"
#include "services/social/SimulatedSocialSdk.h"
#include "shop/PendingReceipts.h"
#include "shop/ShopController.h"
#include "shop/ShopStoreFactory.h"
#include "shop/platform/ProductTable.h"
#include "shop/platform/SimulatedInAppPurchaseService.h"
#include "shop/platform/SimulatedStoreLedger.h"
#include "ui/ExternalPages.h"
#include "ui/LanguageSetting.h"
#include "ui/PopUpManager.h"
#include "ui/UiComponents.h"

namespace SystemsInstaller {
namespace {

// Headless runs never open an audio device; a window run falls back to
// silence when the device cannot be opened.
std::unique_ptr<engine::IAudioDevice> MakeAudioDevice(engine::Container& c) {
  auto& loop = c.Resolve<engine::FrameLoop>();
  if (!c.Resolve<GameOptions>().headless) {
    if (auto device = engine::SdlAudioDevice::Open()) return device;
  }
  return std::make_unique<engine::NullAudioDevice>([&loop] { return loop.Time(); });
}

// Headless runs (tests, automation, CI) have nobody at a browser: an
// address to open is written to the log instead.
class LoggedUrlOpener final : public engine::IUrlOpener {
 public:
  bool OpenUrl(const std::string& url) override {
    engine::Log::Info("Open address " + url);
    return true;
  }
};

void InstallDeviceServices(engine::Container& container) {
  container.BindSingle<engine::IPreferences, engine::FilePreferences>([](engine::Container& c) {
    return std::make_unique<engine::FilePreferences>(c.Resolve<GameOptions>().dataDirectory);
  });
  container.BindSingle<engine::IDeviceIdentifier, engine::FileDeviceIdentifier>([](engine::Container& c) {
    return std::make_unique<engine::FileDeviceIdentifier>(c.Resolve<GameOptions>().dataDirectory);
  });
  container.BindSingle<engine::IUrlOpener>([](engine::Container& c) -> std::unique_ptr<engine::IUrlOpener> {
    if (c.Resolve<GameOptions>().headless) return std::make_unique<LoggedUrlOpener>();
    return std::make_unique<engine::SpawnUrlOpener>();
  });
  container.BindSingle<engine::ILocalization, engine::Localization>([](engine::Container& c) {
    const auto& options = c.Resolve<GameOptions>();
    if (options.contentDirectory.empty()) return std::make_unique<engine::Localization>();
    auto localization = std::make_unique<engine::Localization>(options.contentDirectory / "Localization" / "en.json");
    // The first text drawn is already in the player's language.
    LanguageSetting(*localization, c.Resolve<engine::IPreferences>()).Apply(options.systemLocale);
    if (!options.language.empty()) localization->SetLanguage(options.language);
    return localization;
  });
  container.BindSingle<LanguageSetting>([](engine::Container& c) {
    return std::make_unique<LanguageSetting>(c.Resolve<engine::ILocalization>(), c.Resolve<engine::IPreferences>());
  });
}

void InstallAudio(engine::Container& container) {
  engine::RegisterAudioAssetReaders();
  GenericSystems::AudioSystem::RegisterComponents();
  container.BindSingle<engine::AudioEngine>(
      [](engine::Container& c) { return std::make_unique<engine::AudioEngine>(MakeAudioDevice(c)); });
  container
      .BindSingleOnEngineObject<GenericSystems::AudioSystem::IAudioSystem, GenericSystems::AudioSystem::AudioSystem>(
          "AudioSystem", [](engine::Container& c) {
            return std::make_unique<GenericSystems::AudioSystem::AudioSystem>(c.Resolve<engine::AudioEngine>());
          });
  container.BindSingle<ISettingsManager, SettingsManager>([](engine::Container& c) {
    return std::make_unique<SettingsManager>(c.Resolve<engine::IPreferences>(), c.Resolve<ISignalBus>());
  });
  container.BindSingle<IAudioService, AudioService>([](engine::Container& c) {
    return std::make_unique<AudioService>(c.Resolve<GenericSystems::AudioSystem::IAudioSystem>(),
                                          c.Resolve<IAssetProvider>(), c.Resolve<engine::IRoutineRunner>(),
                                          c.Resolve<ISettingsManager>(), c.Resolve<ISignalBus>());
  });
}

std::filesystem::path ContentDirectory(const GameOptions& options) {
  return options.contentDirectory.empty() ? std::filesystem::path("content") : options.contentDirectory;
}

// The key of store receipts, read once for the signer and the backend:
// $OFFBOARD_RECEIPT_KEY, else <data>/receipt.key (made once, owner-only).
// Empty when it can neither be read nor made; the backend then does not
// start and every call takes the no-connection path.
struct StoredReceiptKey {
  std::string key;
};

std::unique_ptr<StoredReceiptKey> LoadReceiptKey(const GameOptions& options) {
  const auto file = options.dataDirectory / "receipt.key";
  const char* fromEnvironment = std::getenv("OFFBOARD_RECEIPT_KEY");
  const std::string origin = fromEnvironment && *fromEnvironment ? "$OFFBOARD_RECEIPT_KEY" : file.string();
  auto stored = std::make_unique<StoredReceiptKey>();
  try {
    std::string key = ReceiptKey::Load(file);
    ReceiptSigner{key};  // refuses a key too short to sign with
    stored->key = std::move(key);
  } catch (const std::exception& error) {
    const std::string reason = error.what();
    engine::Log::Error(
        "Cannot use the receipt key: " + (reason.find(origin) == std::string::npos ? origin + ": " + reason : reason) +
        "; the backend is unavailable this run");
  }
  return stored;
}

// The engine's game clock, as the clock the rules and services read.
class EngineClock final : public engine::IUtcClock {
 public:
  explicit EngineClock(const engine::GameUtcClock& clock) : clock_(clock) {}
  engine::UtcTicks NowTicks() const override { return clock_.NowTicks(); }

 private:
  const engine::GameUtcClock& clock_;
};

// The backend (embedded on <data>/backend.sqlite), the clock the rules read
// and the player services.
void BindBackendAndPlayerServices(engine::Container& container) {
  // The game's one UTC clock, the engine's: the backend's rules and every
  // service read the time from it, so a replay reads the recorded times.
  container.BindSingle<engine::IUtcClock, EngineClock>(
      [](engine::Container& c) { return std::make_unique<EngineClock>(c.Resolve<engine::Engine>().Clock()); });
  container.BindSingle<StoredReceiptKey>([](engine::Container& c) { return LoadReceiptKey(c.Resolve<GameOptions>()); });
  container.BindSingle<ReceiptSigner>([](engine::Container& c) {
    const std::string& key = c.Resolve<StoredReceiptKey>().key;
    // Without a usable key the backend is down and credits nothing; a key
    // made for this run only lets the store be built all the same.
    return std::make_unique<ReceiptSigner>(key.empty() ? BackendCrypto::RandomHex(32) : key);
  });
  // A server when the game is given one, else the embedded backend on the data directory.
  if (const GameOptions& options = container.Resolve<GameOptions>(); !options.backendUrl.empty()) {
    container.BindSingle<IBackendClient, HttpBackendClient>([](engine::Container& c) {
      const GameOptions& options = c.Resolve<GameOptions>();
      HttpBackendSettings settings;
      settings.url = options.backendUrl;
      settings.offline = options.backendOffline;
      return std::make_unique<HttpBackendClient>(c.Resolve<engine::FrameLoop>(), settings);
    });
  } else {
    // The embedded backend replays submitted runs on the game's own level files, as a server does.
    container.BindSingle<ILevelResultVerifier, ReplayLevelVerifier>([](engine::Container& c) {
      return std::make_unique<ReplayLevelVerifier>(ContentDirectory(c.Resolve<GameOptions>()) / "Assets" / "Data");
    });
    container.BindSingle<IBackendClient, EmbeddedBackend>([](engine::Container& c) {
      const GameOptions& options = c.Resolve<GameOptions>();
      EmbeddedBackendSettings settings;
      settings.databaseFile = options.dataDirectory / "backend.sqlite";
      settings.contentDirectory = ContentDirectory(options) / "Backend";
      settings.receiptKey = c.Resolve<StoredReceiptKey>().key;
      settings.offline = options.backendOffline;
      settings.levelVerifier = &c.Resolve<ILevelResultVerifier>();
      return std::make_unique<EmbeddedBackend>(c.Resolve<engine::FrameLoop>(), c.Resolve<engine::IUtcClock>(),
                                               settings);
    });
  }
  container.BindSingle<IAuthenticationService, AuthenticationService>([](engine::Container& c) {
    return std::make_unique<AuthenticationService>(c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(),
                                                   c.Resolve<engine::IDeviceIdentifier>().UniqueIdentifier());
  });
  container.BindSingle<ICatalogService, CatalogService>([](engine::Container& c) {
    return std::make_unique<CatalogService>(c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(),
                                            c.Resolve<IAuthenticationService>());
  });
  container.BindSingle<IPlayerDataService, PlayerDataService>([](engine::Container& c) {
    return std::make_unique<PlayerDataService>(c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(),
                                               c.Resolve<IAuthenticationService>(), c.Resolve<ICatalogService>(),
                                               c.Resolve<engine::IPreferences>(), c.Resolve<engine::IUtcClock>());
  });
  // The terminal drop draws from the engine's one seeded random source (EngineOptions::randomSeed).
  container.BindSingle<IInventoryService, InventoryService>([](engine::Container& c) {
    return std::make_unique<InventoryService>(
        c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(), c.Resolve<ICatalogService>(),
        c.Resolve<IPlayerDataService>(), c.Resolve<engine::IRoutineRunner>(), c.Resolve<engine::IUtcClock>(),
        c.Resolve<engine::ILocalization>(), c.Resolve<engine::Engine>().GetRandom());
  });
  container.BindSingle<IPuzzleRewardService, PuzzleRewardService>([](engine::Container& c) {
    return std::make_unique<PuzzleRewardService>(c.Resolve<IPlayerDataService>(), c.Resolve<ICatalogService>());
  });
  container.BindSingle<IAchievementsService, AchievementsService>([](engine::Container& c) {
    return std::make_unique<AchievementsService>(c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(),
                                                 c.Resolve<ICatalogService>(), c.Resolve<IInventoryService>(),
                                                 c.Resolve<engine::IRoutineRunner>());
  });
}

// The leaderboard (made when its screen is first built), the device
// notifications of the building timers and the local attribution log.
void BindSocialAndNotifications(engine::Container& container) {
  container.BindSingle<ILeaderboardService, LeaderboardService>([](engine::Container& c) {
    return std::make_unique<LeaderboardService>(c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(),
                                                c.Resolve<IPlayerDataService>().PlayerData());
  });
  // Headless runs have no desktop to show notifications on: they go to the log.
  container.BindSingle<INotificationService, NotificationService>([](engine::Container& c) {
    const GameOptions& options = c.Resolve<GameOptions>();
    std::unique_ptr<engine::IDesktopNotifier> desktop;
    if (!options.headless) desktop = engine::LibnotifyDesktopNotifier::Open("Offboard");
    return std::make_unique<NotificationService>(c.Resolve<ISignalBus>(), std::move(desktop),
                                                 c.Resolve<engine::IUtcClock>(), c.Resolve<engine::IRoutineRunner>(),
                                                 c.Resolve<engine::ILocalization>(), options.dataDirectory);
  });
  container.BindSingle<IAttributionAnalytics, LocalAttributionAnalytics>([](engine::Container& c) {
    return std::make_unique<LocalAttributionAnalytics>(
        c.Resolve<engine::IPreferences>(), c.Resolve<engine::IUtcClock>(), c.Resolve<GameOptions>().dataDirectory);
  });
  container.BindSingle<AttributionAnalyticsStart>([](engine::Container& c) {
    return std::make_unique<AttributionAnalyticsStart>(c.Resolve<IAttributionAnalytics>(), AttributionSettings{});
  });
  container.AddStartupEntry<AttributionAnalyticsStart>();
}

// Rewarded adverts on the simulated ad service. In a window the advert
// covers the screen; headless nobody watches, so nothing is drawn and the
// advert completes by itself.
void BindAdverts(engine::Container& container) {
  using namespace GenericSystems::Ads;
  container.BindSingle<IAdCoverPresenter>([](engine::Container& c) -> std::unique_ptr<IAdCoverPresenter> {
    if (c.Resolve<GameOptions>().headless) return std::make_unique<NullAdCoverPresenter>();
    return std::make_unique<AdCoverPresenter>(c.Resolve<engine::Engine>());
  });
  container.BindSingle<IAdService, SimulatedAdService>([](engine::Container& c) {
    SimulatedAdSettings settings;
    settings.headless = c.Resolve<GameOptions>().headless;
    return std::make_unique<SimulatedAdService>(c.Resolve<engine::FrameLoop>(), c.Resolve<IAdCoverPresenter>(),
                                                settings);
  });
  container.BindSingle<IAdsProvider, AdsProvider>([](engine::Container& c) {
    return std::make_unique<AdsProvider>(c.Resolve<ISignalBus>(), c.Resolve<engine::IRoutineRunner>(),
                                         c.Resolve<IAdService>());
  });
}

// The social network's SDK: a simulated one, which reaches no network and
// logs the activations the boot reports.
void BindSocialSdk(engine::Container& container) {
  container.BindSingle<SimulatedSocialSdk>(
      [](engine::Container& c) { return std::make_unique<SimulatedSocialSdk>(c.Resolve<engine::IRoutineRunner>()); });
  container.BindAlias<ISocialSdk, SimulatedSocialSdk>();
}

// What the simulated platform store does, from the environment:
// $OFFBOARD_PURCHASE_OUTCOME ("complete", the default, "cancel" or "fail")
// ends every purchase so; $OFFBOARD_PURCHASE_SERVICE=unavailable makes its
// initialisation fail. Headless runs and automation scripts choose with them.
GenericSystems::Shop::SimulatedInAppPurchaseSettings PurchaseSettingsFromEnvironment() {
  GenericSystems::Shop::SimulatedInAppPurchaseSettings settings;
  if (const char* outcome = std::getenv("OFFBOARD_PURCHASE_OUTCOME"); outcome && *outcome) {
    if (auto parsed = GenericSystems::Shop::ParsePurchaseOutcome(outcome)) {
      settings.purchaseOutcome = *parsed;
    } else {
      engine::Log::Warning(std::string("$OFFBOARD_PURCHASE_OUTCOME=") + outcome +
                           " is not complete, cancel or fail; purchases complete");
    }
  }
  if (const char* service = std::getenv("OFFBOARD_PURCHASE_SERVICE"); service && *service) {
    settings.available = std::string_view(service) != "unavailable";
  }
  return settings;
}

// The stores and the purchase flow. Gem packs are sold through the simulated
// platform store: products and price texts from content/Shop/products.json,
// its ledger in <data>/purchase-store.json; receipts signed with the key the
// backend checks them with.
void BindShop(engine::Container& container) {
  using namespace GenericSystems::Shop;
  container.BindSingle<SimulatedStoreLedger>([](engine::Container& c) {
    return std::make_unique<SimulatedStoreLedger>(c.Resolve<GameOptions>().dataDirectory / "purchase-store.json");
  });
  container.BindSingle<SimulatedInAppPurchaseService>([](engine::Container& c) {
    return std::make_unique<SimulatedInAppPurchaseService>(
        c.Resolve<engine::FrameLoop>(),
        ProductTable::Load(ContentDirectory(c.Resolve<GameOptions>()) / "Shop" / "products.json"),
        c.Resolve<ReceiptSigner>(), c.Resolve<SimulatedStoreLedger>(), PurchaseSettingsFromEnvironment());
  });
  container.BindAlias<IInAppPurchaseService, SimulatedInAppPurchaseService>();
  container.BindSingle<PendingReceipts>(
      [](engine::Container& c) { return std::make_unique<PendingReceipts>(c.Resolve<engine::IPreferences>()); });
  container.BindSingle<ShopStoreFactory>([](engine::Container& c) {
    const ShopStoreServices services{c.Resolve<ISignalBus>(), c.Resolve<IBackendClient>(), c.Resolve<ICatalogService>(),
                                     c.Resolve<engine::ILocalization>()};
    return std::make_unique<ShopStoreFactory>(services, c.Resolve<IInAppPurchaseService>(),
                                              c.Resolve<PendingReceipts>());
  });
  container.BindSingle<IShopController, ShopController>([](engine::Container& c) {
    return std::make_unique<ShopController>(c.Resolve<ISignalBus>(), c.Resolve<ShopStoreFactory>());
  });
}

}  // namespace

void Install(engine::Container& container) {
  GenericSystems::AudioSystem::ExposedContainer = &container;

  // The engine the scenes, screens and board run on.
  container.BindSingle<engine::Engine>([](engine::Container& c) {
    engine::EngineOptions options;
    if (c.IsBound<GameOptions>()) {
      const GameOptions& game = c.Resolve<GameOptions>();
      if (!game.contentDirectory.empty()) options.contentDirectory = game.contentDirectory;
      options.randomSeed = game.randomSeed;
      options.utcStart = game.utcStart;
      options.followMachineClock = game.followMachineClock;
    }
    return std::make_unique<engine::Engine>(c.Resolve<engine::FrameLoop>(), options);
  });
  GenericSystems::LoadingOverlay::RegisterComponents();
  UiComponents::Register();
  CoreGameBanners::RegisterComponents();
  BoardInstaller::Install(container);

  container.BindSingleOnEngineObject<engine::IRoutineRunner, engine::RoutineRunner>(
      "RoutineRunner",
      [](engine::Container& c) { return std::make_unique<engine::RoutineRunner>(c.Resolve<engine::FrameLoop>()); });
  container.BindSingle<IAssetProvider, AddressedAssetProvider>(
      [](engine::Container& c) { return std::make_unique<AddressedAssetProvider>(c, c.Resolve<engine::Engine>()); });
  container.BindSingle<IGameStateMachine, GameStateMachine>([](engine::Container& c) {
    return std::make_unique<GameStateMachine>(c.Resolve<engine::IRoutineRunner>(), c.Resolve<ISignalBus>());
  });
  container.BindSingle<IGameStateFactory, GameStateFactory>([](engine::Container& c) {
    auto factory = std::make_unique<GameStateFactory>(c);
    GameStates::Register(*factory);
    return factory;
  });
  container.BindSingle<GenericSystems::LoadingOverlay::ILoadingOverlayProvider,
                       GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider>([](engine::Container& c) {
    return std::make_unique<GenericSystems::LoadingOverlay::LoadingOverlayProviderProvider>(
        c.Resolve<IAssetProvider>());
  });
  container.BindSingle<IPopUpManager, PopUpManager>([](engine::Container& c) {
    return std::make_unique<PopUpManager>(c.Resolve<ISignalBus>(), c.Resolve<IAssetProvider>(),
                                          c.Resolve<IPlayerDataService>(), c.Resolve<IGameStateMachine>(),
                                          c.Resolve<GameStateTypes>(), c.Resolve<engine::ILocalization>());
  });
  // The addresses the dialogs open: the defaults.
  container.BindSingle<ExternalPages>([](engine::Container&) { return std::make_unique<ExternalPages>(); });
  // Touch dispatch, the 2D point queries and drag-and-drop.
  BoardInputBindings::Install(container);
  InstallDeviceServices(container);
  InstallAudio(container);
  BindBackendAndPlayerServices(container);
  BindAdverts(container);
  BindSocialSdk(container);
  BindSocialAndNotifications(container);
  BindShop(container);
}

}  // namespace SystemsInstaller
