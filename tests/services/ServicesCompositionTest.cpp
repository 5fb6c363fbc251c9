// The player services as the composition root builds them for the game, on
// a real data directory: what a broken receipt key does to the start, and
// that the services get the texts, the random source and the clock the game
// registers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/EmbeddedBackend.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/device/IDeviceIdentifier.h"
#include "engine/log/Log.h"
#include "services/IAuthenticationService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/InventoryService.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "support/TestGame.h"

namespace {

// Sets or clears $OFFBOARD_RECEIPT_KEY for one test and puts it back after.
class ReceiptKeyVariable final {
 public:
  // A null value clears the variable. The old value is copied into a string first, because the
  // pointer from getenv need not survive the setenv or unsetenv that follows.
  explicit ReceiptKeyVariable(const char* value) {
    if (const char* before = std::getenv(Name)) before_ = before;
    if (value)
      ::setenv(Name, value, 1);
    else
      ::unsetenv(Name);
  }
  // An empty optional means the variable was not set before, so it is removed again instead of
  // being left behind as an empty string.
  ~ReceiptKeyVariable() {
    if (before_)
      ::setenv(Name, before_->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  // A copy would restore the variable a second time, at a moment nobody chose.
  ReceiptKeyVariable(const ReceiptKeyVariable&) = delete;
  ReceiptKeyVariable& operator=(const ReceiptKeyVariable&) = delete;

 private:
  static constexpr const char* Name = "OFFBOARD_RECEIPT_KEY";
  std::optional<std::string> before_;
};

GameOptions OptionsFor(const testsupport::TempDirectory& directory) {
  GameOptions options{directory.Path(), true};
  options.contentDirectory = OFFBOARD_CONTENT_DIR;
  return options;
}

// Returns the messages rather than a yes or no, so that a test can also check that an error was
// logged exactly once.
std::vector<std::string> ErrorsMentioning(const engine::CapturingLogSink& logs, const std::string& fragment) {
  std::vector<std::string> found;
  for (const auto& message : logs.Messages(engine::LogLevel::Error)) {
    if (message.find(fragment) != std::string::npos) found.push_back(message);
  }
  return found;
}

// Each case spoils the key in another way and then expects the same three things: the services
// still resolve, the cause is logged once, and a login ends in the no-connection signal.
TEST(ServicesCompositionTest, AnUnusableReceiptKeyLeavesTheBackendUnavailableInsteadOfAborting) {
  struct Case {
    const char* name;
    // Runs on the fresh data directory before the host exists, so the game finds the damage at its
    // start.
    std::function<void(const std::filesystem::path& data)> prepare;
    const char* variable;  // $OFFBOARD_RECEIPT_KEY, null when unset
    std::string named;     // what the message must name; empty: the key file
  };
  // In the third case there is no key file yet; a folder takes the name receipt.key.tmp, which is
  // enough to keep a new key from being written.
  const std::vector<Case> cases = {
      {"the file holds no usable key", [](const auto& data) { std::ofstream(data / "receipt.key") << "short\n"; },
       nullptr, ""},
      {"the file is a folder", [](const auto& data) { std::filesystem::create_directories(data / "receipt.key"); },
       nullptr, ""},
      {"the file cannot be written",
       [](const auto& data) { std::filesystem::create_directories(data / "receipt.key.tmp"); }, nullptr, ""},
      {"the variable holds a key too short", [](const auto&) {}, "tooshort", "$OFFBOARD_RECEIPT_KEY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDirectory directory;
    c.prepare(directory.Path());
    // Set before the host is built and, as locals are destroyed in reverse order, restored only
    // after the host is gone.
    const ReceiptKeyVariable variable(c.variable);
    // Made before the host, so that an error logged while the services are being built is captured
    // too.
    engine::CapturingLogSink logs;
    GameHost host(OptionsFor(directory));
    auto& services = host.Services();

    IBackendClient* backend = nullptr;
    ASSERT_NO_THROW(backend = &services.Resolve<IBackendClient>());
    // The cast is to a reference, so a backend of another type throws and fails the test here
    // instead of giving a null pointer.
    auto& embedded = dynamic_cast<EmbeddedBackend&>(*backend);
    EXPECT_FALSE(embedded.IsAvailable());
    // The signer must resolve although its key is unusable. The single message expected below
    // shows that resolving it as well does not report the key again.
    EXPECT_NO_THROW(services.Resolve<ReceiptSigner>());
    EXPECT_NO_THROW(services.Resolve<IInventoryService>());

    // One clear message, naming where the key was looked for: the key is read once.
    const std::string named = c.named.empty() ? (directory.Path() / "receipt.key").string() : c.named;
    const auto messages = ErrorsMentioning(logs, "Cannot use the receipt key");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(named), std::string::npos) << messages[0];

    // The player gets the no-connection path.
    std::vector<UISignals::ShowNoConnectionSignal> noConnection;
    auto& bus = services.Resolve<ISignalBus>();
    bus.Subscribe<UISignals::ShowNoConnectionSignal>(
        &noConnection, 0, [&](const UISignals::ShowNoConnectionSignal& s) { noConnection.push_back(s); });
    // The callback is empty, so the failure has to arrive as a signal on the bus.
    services.Resolve<IAuthenticationService>().Authenticate({});
    // The hook waits for the backend's worker, so three frames are enough for the answer on a slow
    // machine too.
    testsupport::RunFrames(host.Loop(), 3, [&] { embedded.WaitUntilIdle(); });
    ASSERT_EQ(noConnection.size(), 1u);
    EXPECT_EQ(noConnection[0].Error, ConnectionErrorType::AUTHENTICATION);
    EXPECT_EQ(noConnection[0].BackendError.Code(), BackendErrorCode::ServiceUnavailable);
    // The handler writes into noConnection, which is declared after the host and so destroyed
    // before it. Without this call the bus would hold a handler with a dangling reference while
    // the host shuts down.
    bus.TryUnsubscribe<UISignals::ShowNoConnectionSignal>(&noConnection, 0);
  }
}

TEST(ServicesCompositionTest, TheInventoryAnswersInTextsAndDrawsFromTheEnginesRandomSource) {
  testsupport::TempDirectory directory;
  // Clears the variable, so that a key set in the shell that runs the tests has no influence here.
  const ReceiptKeyVariable variable(nullptr);
  GameHost host(OptionsFor(directory));
  auto& services = host.Services();
  auto& inventory = services.Resolve<IInventoryService>();
  auto& backend = dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>());
  const auto waitForBackend = [&] { backend.WaitUntilIdle(); };
  services.Resolve<IAuthenticationService>().Authenticate({});
  // Waits at most 10 frames for the player data, since the voucher and the drop below are
  // requested for a logged-in player.
  ASSERT_TRUE(testsupport::RunFramesUntil(
      host.Loop(), [&] { return services.Resolve<IPlayerDataService>().PlayerData() != nullptr; }, 10, waitForBackend));

  // Made only after the login, so that the count below covers the voucher alone.
  engine::CapturingLogSink logs;
  std::string answer;
  inventory.RedeemVoucher("NO-SUCH-COUPON", {}, [&](const std::string& text) { answer = text; });
  testsupport::RunFrames(host.Loop(), 2, waitForBackend);
  // The player reads a localized sentence, while the numeric code goes to the log only.
  EXPECT_EQ(answer, "This voucher code does not exist.");
  EXPECT_EQ(ErrorsMentioning(logs, "(error 1016)").size(), 1u);

  // The drop is the engine's next draw, from a terminal the player has on the backend.
  waitForBackend();
  {
    // Opens the game's own database a second time. The worker is idle by now, and the block closes
    // this second storage before the game sends its next request.
    const BackendContent content =
        BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
    SqliteBackendStorage storage(directory.Path() / "backend.sqlite");
    const ReceiptSigner receipts("services-composition-key");
    BackendRules rules(storage, content, services.Resolve<engine::IUtcClock>(), receipts);
    // The player is found through the device identifier the host itself uses, so the terminal goes
    // to the account that is logged in.
    ASSERT_TRUE(
        rules.OperatorGrantItem(services.Resolve<engine::IDeviceIdentifier>().UniqueIdentifier(), "upgrade_TERMINAL_1")
            .Ok());
  }
  // This is a copy, not a reference: it has to be taken before the grant, so that it starts from
  // the same state as the engine's source and can repeat its draw.
  engine::Random expected = services.Resolve<engine::Engine>().GetRandom();
  std::string dropped;
  inventory.GrantRandomItem([&](const CatalogItem& item) { dropped = item.ItemId; });
  testsupport::RunFrames(host.Loop(), 2, waitForBackend);
  const auto drops =
      BackendContent::LoadFromDirectory(std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend").TerminalDrops();
  // Repeats the draw on the copy and maps the number to an item with the same drop table and
  // scale.
  EXPECT_EQ(dropped, PickTerminalDrop(drops, expected.RangeInt(0, TerminalDropScale)));
  // Both sources must agree on the following number as well, which shows that the grant took
  // exactly one draw: with none or two, the engine's source would be out of step with the copy.
  EXPECT_EQ(services.Resolve<engine::Engine>().GetRandom().RangeInt(0, 1 << 30), expected.RangeInt(0, 1 << 30));
}

}  // namespace
