// The shop as the composition root builds it for the game, on a real data
// directory: a gem purchase whose credit did not come back is credited at
// the next start, exactly once, and headless runs choose what the simulated
// platform store does through the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/EmbeddedBackend.h"
#include "backend/SqliteBackendStorage.h"
#include "composition/GameHost.h"
#include "engine/device/FileDeviceIdentifier.h"
#include "engine/device/FilePreferences.h"
#include "engine/log/Log.h"
#include "services/IAuthenticationService.h"
#include "services/IPlayerDataService.h"
#include "shop/IShopController.h"
#include "shop/PendingReceipts.h"
#include "signals/ISignalBus.h"
#include "signals/ShopSignals.h"
#include "support/TestGame.h"

namespace {

// The game gets this key through the environment and StoredGems passes it to its own signer, so
// both work on the database with the same key.
constexpr const char* ReceiptKeyText = "shop-composition-test-key";

// Sets (or clears, for null) an environment variable for one scope.
class EnvironmentVariable final {
 public:
  // The old value is copied before the change, as the pointer from getenv need not stay valid
  // after setenv or unsetenv.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // A variable that was not set before is removed again, which differs from setting it to an empty
  // string.
  ~EnvironmentVariable() {
    if (before_)
      ::setenv(name_.c_str(), before_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  // A copy would restore the old value twice.
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> before_;
};

// One run of the game on the data directory, without its states: logged in
// and the stores preloaded, as the boot state leaves them.
class Session final {
 public:
  // The handlers are in place before the login, so a credit that is made up for during the start
  // is recorded as well. Each one has its own number, which the destructor needs again to remove
  // it.
  explicit Session(const std::filesystem::path& data)
      : host_(Options(data)), backend(dynamic_cast<EmbeddedBackend&>(host_.Services().Resolve<IBackendClient>())) {
    auto& bus = host_.Services().Resolve<ISignalBus>();
    bus.Subscribe<ShopSignals::StorePurchaseSucceeded>(
        this, 0, [this](const ShopSignals::StorePurchaseSucceeded& s) { succeeded.push_back(s.Product.Id); });
    bus.Subscribe<ShopSignals::StorePurchaseFailed>(
        this, 1, [this](const ShopSignals::StorePurchaseFailed& s) { failed.push_back(s); });
    bus.Subscribe<ShopSignals::StorePurchaseFinished>(
        this, 2, [this](const ShopSignals::StorePurchaseFinished& s) { finished.push_back(s.State); });
  }
  // Runs while host_ is still alive, so the bus can be resolved. The vectors are destroyed before
  // host_, and a handler left on the bus could then write into a vector that is gone.
  ~Session() {
    auto& bus = host_.Services().Resolve<ISignalBus>();
    bus.TryUnsubscribe<ShopSignals::StorePurchaseSucceeded>(this, 0);
    bus.TryUnsubscribe<ShopSignals::StorePurchaseFailed>(this, 1);
    bus.TryUnsubscribe<ShopSignals::StorePurchaseFinished>(this, 2);
  }

  // The order matters: the stores are preloaded only once the player data is there, which may take
  // up to 20 frames. A failed ASSERT leaves this method only, and the calling test goes on.
  void StartWithShop() {
    host_.Services().Resolve<IAuthenticationService>().Authenticate({});
    ASSERT_TRUE(testsupport::RunFramesUntil(
        host_.Loop(), [&] { return host_.Services().Resolve<IPlayerDataService>().PlayerData() != nullptr; }, 20,
        [&] { backend.WaitUntilIdle(); }));
    Shop().PreloadAll();
    Frames(15);
  }

  IShopController& Shop() { return host_.Services().Resolve<IShopController>(); }
  PendingReceipts& Receipts() { return host_.Services().Resolve<PendingReceipts>(); }
  engine::FrameLoop& Loop() { return host_.Loop(); }
  // Waits for the backend's worker around each frame, so a fixed number of frames gives the same
  // result on a slow machine.
  void Frames(int count) {
    testsupport::RunFrames(host_.Loop(), count, [&] { backend.WaitUntilIdle(); });
  }

 private:
  // Static, because it is called in the initializer list, before any member exists.
  static GameOptions Options(const std::filesystem::path& data) {
    GameOptions options{data, true};
    options.contentDirectory = OFFBOARD_CONTENT_DIR;
    return options;
  }

  // Has to stay declared before backend: members are initialized in the order of declaration, and
  // backend is a reference resolved from this host.
  GameHost host_;

 public:
  EmbeddedBackend& backend;
  std::vector<std::string> succeeded;
  std::vector<ShopSignals::StorePurchaseFailed> failed;
  std::vector<StorePurchaseState> finished;
};

// The gems the backend holds for this device's player, read with the game closed.
int StoredGems(const std::filesystem::path& data) {
  const auto content = BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
  SqliteBackendStorage storage(data / "backend.sqlite");
  const engine::ManualUtcClock clock(engine::ToUtcTicks(std::chrono::system_clock::now()));
  const ReceiptSigner receipts(ReceiptKeyText);
  BackendRules rules(storage, content, clock, receipts);
  // The identifier is read from the data directory, so this login reaches the same player as the
  // game did.
  auto login = rules.LoginWithCustomId({engine::FileDeviceIdentifier(data).UniqueIdentifier(), false});
  EXPECT_TRUE(login.Ok());
  // EXPECT does not leave the function, so a failed login returns here with -1, a number no case
  // expects, instead of going on without a session.
  if (!login.Ok()) return -1;
  return rules.GetUserInventory(login.Value->SessionTicket, {}).Value->VirtualCurrency.at("GM");
}

// Reads the preferences from the directory with the game closed. The key is deleted along with the
// last receipt, so its presence means that a purchase is still pending.
bool ReceiptKeptOnTheDevice(const std::filesystem::path& data) {
  return engine::FilePreferences(data).HasKey(PendingReceipts::PreferenceKey);
}

// Gives every test the same start: a fixed receipt key, and no outcome or service chosen by the
// shell that runs the tests. The old values come back when the fixture is destroyed.
class ShopCompositionTest : public ::testing::Test {
 protected:
  ShopCompositionTest() { engine::Log::SetStderrEnabled(false); }
  ~ShopCompositionTest() override { engine::Log::SetStderrEnabled(true); }

  EnvironmentVariable key{"OFFBOARD_RECEIPT_KEY", ReceiptKeyText};
  EnvironmentVariable outcome{"OFFBOARD_PURCHASE_OUTCOME", nullptr};
  EnvironmentVariable service{"OFFBOARD_PURCHASE_SERVICE", nullptr};
};

// Each case interrupts the first run at a different point. The second run has to settle the
// purchase and drop the receipt, and the third shows that nothing is credited again.
TEST_F(ShopCompositionTest, AGemPackWhoseCreditDidNotComeBackIsCreditedAtTheNextStartExactlyOnce) {
  struct Case {
    const char* name;
    std::function<void(Session&)> endFirstRun;
    int gemsAfterFirstRun;
    size_t successesAtRestart;  // signalled when the credit is made at the restart
  };
  // The player starts with 30 gems and the pack adds 100. In the first case the backend never made
  // the credit, so 30 remain and the restart signals a success. In the second it did, so 130 are
  // stored already and the restart only clears the receipt, without a signal.
  const std::vector<Case> cases = {
      {"the backend could not be reached for the credit",
       [](Session& run) {
         // Purchase has been called, but no frame has run since, so the backend is out of reach
         // before the credit can be requested.
         run.backend.SetOffline(true);
         run.Frames(15);
         ASSERT_EQ(run.failed.size(), 1u);
         ASSERT_TRUE(run.failed[0].BackendError.has_value());
         EXPECT_EQ(run.failed[0].BackendError->Code(), BackendErrorCode::ServiceUnavailable);
         EXPECT_EQ(run.finished, std::vector<StorePurchaseState>{StorePurchaseState::Failed});
       },
       30, 1},
      {"the game was closed with the credit on its way",
       [](Session& run) {
         // Closed in the frame the receipt was kept: the backend finishes
         // the credit, its answer never arrives.
         ASSERT_TRUE(testsupport::RunFramesUntil(
             run.Loop(), [&] { return !run.Receipts().All().empty(); }, 20, [] {}));
         EXPECT_TRUE(run.finished.empty());
       },
       130, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDirectory data;
    {
      // The block closes the game before StoredGems opens the same database and the next session
      // starts on it.
      Session first(data.Path());
      first.StartWithShop();
      ASSERT_TRUE(first.Shop().IsLoaded(StoreId::GemStore));
      first.Shop().Purchase(first.Shop().GetStore(StoreId::GemStore)->GetProductById("gems_small"));
      c.endFirstRun(first);
      // Neither interruption may look like a finished purchase to the player.
      EXPECT_TRUE(first.succeeded.empty());
    }
    EXPECT_EQ(StoredGems(data.Path()), c.gemsAfterFirstRun);
    // The receipt is kept even where the backend has made the credit, because the device never got
    // the answer.
    EXPECT_TRUE(ReceiptKeptOnTheDevice(data.Path()));

    {
      Session second(data.Path());
      second.StartWithShop();
      EXPECT_EQ(second.succeeded.size(), c.successesAtRestart);
      EXPECT_TRUE(second.failed.empty());
      // The receipt goes once the backend has answered for it, whether the credit was new or made
      // before.
      EXPECT_TRUE(second.Receipts().All().empty());
    }
    EXPECT_EQ(StoredGems(data.Path()), 130);
    EXPECT_FALSE(ReceiptKeptOnTheDevice(data.Path()));

    {
      Session third(data.Path());
      third.StartWithShop();
      EXPECT_TRUE(third.succeeded.empty());
    }
    // A receipt credited twice would show here as 230 gems.
    EXPECT_EQ(StoredGems(data.Path()), 130);
  }
}

TEST_F(ShopCompositionTest, TheEnvironmentChoosesWhatThePlatformStoreDoes) {
  struct Case {
    const char* outcome;  // $OFFBOARD_PURCHASE_OUTCOME
    const char* service;  // $OFFBOARD_PURCHASE_SERVICE
    StorePurchaseState state;
    int gems;
    std::string failure;
  };
  // A final count of 30 means that nothing was bought, 130 that the pack was credited. An unknown
  // outcome acts like an unset one and completes the purchase.
  const std::vector<Case> cases = {
      {nullptr, nullptr, StorePurchaseState::Succeeded, 130, ""},
      {"complete", nullptr, StorePurchaseState::Succeeded, 130, ""},
      {"cancel", nullptr, StorePurchaseState::Cancelled, 30, ""},
      {"fail", nullptr, StorePurchaseState::Failed, 30, "Error: PaymentDeclined"},
      {"not-an-outcome", nullptr, StorePurchaseState::Succeeded, 130, ""},
      {nullptr, "unavailable", StorePurchaseState::Failed, 30, "Shop not loaded!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome ? c.outcome : "-") + " " + (c.service ? c.service : "-"));
    // These lie on top of the fixture's own variables and are undone at the end of each round, so
    // no case passes its choice on to the next.
    const EnvironmentVariable outcomeVariable("OFFBOARD_PURCHASE_OUTCOME", c.outcome);
    const EnvironmentVariable serviceVariable("OFFBOARD_PURCHASE_SERVICE", c.service);
    testsupport::TempDirectory data;
    {
      Session run(data.Path());
      run.StartWithShop();
      EXPECT_EQ(run.Shop().IsLoaded(StoreId::GemStore), c.service == nullptr);
      // Built by hand rather than looked up, since the store is not loaded when the service is
      // unavailable and could not supply the product.
      ShopProduct pack;
      pack.Id = "gems_small";
      pack.StoreId = StoreId::GemStore;
      pack.IsIap = true;
      run.Shop().Purchase(pack);
      run.Frames(15);
      EXPECT_EQ(run.finished, std::vector<StorePurchaseState>{c.state});
      // A cancelled purchase finishes without a failure signal, so only the cases with a failure
      // text expect one. The ASSERT also guards the access to failed[0] below.
      ASSERT_EQ(run.failed.size(), c.failure.empty() ? 0u : 1u);
      if (!c.failure.empty()) {
        EXPECT_EQ(run.failed[0].ErrorMessage, c.failure);
      }
    }
    EXPECT_EQ(StoredGems(data.Path()), c.gems);
  }
}

}  // namespace
