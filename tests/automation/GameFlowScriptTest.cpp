// The whole-game scripts of game-scripts/: the built offboard runs them on a
// fresh data directory (and on the one a first run left), and the same
// scripts run through the automation driver inside the game's composition,
// so a test can read what they leave on the embedded backend and switch
// the backend back on between two of them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "backend/EmbeddedBackend.h"
#include "backend/IBackendClient.h"
#include "composition/GameHost.h"
#include "engine/log/Log.h"
#include "engine/util/UtcClock.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/IPuzzleRewardService.h"
#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

std::string ScriptPath(const std::string& name) {
  return std::string(OFFBOARD_SOURCE_DIR) + "/tests/automation/game-scripts/" + name;
}

// The steps of a script: its lines that are neither blank nor comments.
int StepCount(const std::string& name) {
  std::ifstream in(ScriptPath(name));
  int steps = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') ++steps;
  }
  return steps;
}

struct ToolRun {
  int exitCode = -1;
  std::vector<nlohmann::json> steps;
  std::string out;
};

ToolRun RunOffboard(const std::filesystem::path& data, const std::string& script, bool offline = false,
                    const std::string& purchaseOutcome = "complete", const std::vector<std::string>& more = {}) {
  std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--automate", ScriptPath(script)};
  if (offline) args.push_back("--backend-offline");
  args.insert(args.end(), more.begin(), more.end());
  ToolRun run;
  const testsupport::ToolResult result =
      testsupport::RunBuilt("src/app/offboard", args, true, "OFFBOARD_PURCHASE_OUTCOME=" + purchaseOutcome + " ");
  run.exitCode = result.exitCode;
  run.out = result.out;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"line\":", 0) == 0) run.steps.push_back(nlohmann::json::parse(line));
  }
  return run;
}

void ExpectHeld(const ToolRun& run, const std::string& script) {
  EXPECT_EQ(run.exitCode, 0) << script << "\n" << run.out;
  EXPECT_EQ(static_cast<int>(run.steps.size()), StepCount(script)) << script;
  for (const auto& step : run.steps) EXPECT_EQ(step["ok"], true) << script << ": " << step;
}

TEST(GameScripts, AFirstPassThenARestartOnTheSameDataHoldInTheBuiltGame) {
  testsupport::TempDirectory dir;
  ExpectHeld(RunOffboard(dir.Path() / "data", "Level1FirstPass.txt"), "Level1FirstPass.txt");
  ExpectHeld(RunOffboard(dir.Path() / "data", "RestartKeepsProgress.txt"), "RestartKeepsProgress.txt");
  // A fresh player has none of it: the restart's checks are real.
  const ToolRun fresh = RunOffboard(dir.Path() / "fresh", "RestartKeepsProgress.txt");
  EXPECT_EQ(fresh.exitCode, 1);
  ASSERT_FALSE(fresh.steps.empty());
  EXPECT_EQ(fresh.steps.back()["error"], "HubMenu/TopBar/Row/Coins/Value shows '1K', not '2.89K' after 300 frames");
}

TEST(GameScripts, TheAirportAndAccountLevelScriptsHoldInTheBuiltGame) {
  testsupport::TempDirectory dir;
  ExpectHeld(RunOffboard(dir.Path() / "data", "Level1FirstPass.txt"), "Level1FirstPass.txt");
  ExpectHeld(RunOffboard(dir.Path() / "data", "AirportCoffeeShop.txt"), "AirportCoffeeShop.txt");
  ExpectHeld(RunOffboard(dir.Path() / "fresh", "AccountLevelRewards.txt"), "AccountLevelRewards.txt");
}

TEST(GameScripts, AnOfflineBootHoldsInTheBuiltGame) {
  testsupport::TempDirectory dir;
  ExpectHeld(RunOffboard(dir.Path() / "data", "OfflineBoot.txt", true), "OfflineBoot.txt");
}

// Each purchase script holds with the simulated store's outcome it is
// written for, and not with another one's.
TEST(GameScripts, GemPurchasesHoldForTheOutcomeOfTheSimulatedStore) {
  struct Case {
    const char* script;
    const char* outcome;
    const char* other;
  };
  const Case cases[] = {{"GemPurchaseCompleted.txt", "complete", "fail"},
                        {"GemPurchaseCancelled.txt", "cancel", "complete"},
                        {"GemPurchaseFailed.txt", "fail", "cancel"}};
  for (const Case& c : cases) {
    testsupport::TempDirectory dir;
    ExpectHeld(RunOffboard(dir.Path() / "data", c.script, false, c.outcome), c.script);
    EXPECT_EQ(RunOffboard(dir.Path() / "other", c.script, false, c.other).exitCode, 1) << c.script << " " << c.other;
  }
}

// The German run's texts all fit (the script checks every screen); English
// would not get past its first German text, so the run really is in German.
TEST(GameScripts, EveryFirstScreenFitsItsGermanTextsInBothWindowShapes) {
  testsupport::TempDirectory dir;
  ExpectHeld(RunOffboard(dir.Path() / "data", "TranslatedScreens.txt", false, "complete", {"--language", "de"}),
             "TranslatedScreens.txt");
  EXPECT_EQ(RunOffboard(dir.Path() / "english", "TranslatedScreens.txt").exitCode, 1);
}

// The loadout filled and cleared in the inventory is stored on the device
// and found again by the next run; with uses granted on the backend in
// between, the swap screen's booster button spends them on the board.
TEST(GameScripts, TheLoadoutIsKeptOnTheDeviceAndItsBoostersAreUsedOnTheBoard) {
  testsupport::TempDirectory dir;
  const auto data = dir.Path() / "data";
  ExpectHeld(RunOffboard(data, "LoadoutFill.txt"), "LoadoutFill.txt");
  std::ifstream preferences(data / "preferences.json");
  const auto stored = nlohmann::json::parse(preferences);
  EXPECT_EQ(stored["entries"]["ItemSlots"]["string"], "{\"array\":[0,-1,-1,-1]}") << stored;
  ExpectHeld(RunOffboard(data, "LoadoutAfterRestart.txt"), "LoadoutAfterRestart.txt");
  // A fresh player's slots are empty: the restart's checks are real.
  EXPECT_EQ(RunOffboard(dir.Path() / "fresh", "LoadoutAfterRestart.txt").exitCode, 1);

  for (int use = 0; use < 4; ++use) {
    const auto grant = testsupport::RunBuilt("src/app/offboard-backend/offboard-backend",
                                             {"grant", "--item", "0", "--data-dir", data.string()}, true);
    ASSERT_EQ(grant.exitCode, 0) << grant.out;
  }
  ExpectHeld(RunOffboard(data, "BoostersOnLevel1.txt"), "BoostersOnLevel1.txt");
}

// A player made with offboard-backend before the game starts is found on
// the leaderboard and added as a friend by name; without that player the
// script does not hold.
TEST(GameScripts, AFriendMadeWithTheBackendToolIsOnTheFriendsBoardWithThePlayer) {
  testsupport::TempDirectory dir;
  const auto data = dir.Path() / "data";
  const std::string tool = "src/app/offboard-backend/offboard-backend";
  ASSERT_EQ(testsupport::RunBuilt(
                tool, {"create-player", "--player", "crew-1", "--name", "Captain", "--data-dir", data.string()})
                .exitCode,
            0);
  ASSERT_EQ(
      testsupport::RunBuilt(tool, {"set-stars", "--player", "crew-1", "--stars", "14", "--data-dir", data.string()})
          .exitCode,
      0);
  ExpectHeld(RunOffboard(data, "FriendFromBackendTool.txt"), "FriendFromBackendTool.txt");
  const ToolRun friends = [&] {
    const auto run = testsupport::RunBuilt(tool, {"leaderboard", "--friends", "--data-dir", data.string()}, true);
    return ToolRun{run.exitCode, {}, run.out};
  }();
  EXPECT_NE(friends.out.find("1  Captain  level 4"), std::string::npos) << friends.out;
  EXPECT_EQ(RunOffboard(dir.Path() / "alone", "FriendFromBackendTool.txt").exitCode, 1);
}

// The title data's voucher and a coupon, each redeemed twice: paid once.
TEST(GameScripts, AVoucherAndACouponRedeemedTwicePayOnce) {
  testsupport::TempDirectory dir;
  ExpectHeld(RunOffboard(dir.Path() / "data", "RedeemVoucherTwice.txt"), "RedeemVoucherTwice.txt");
  // On the same player everything is refused now: the first check of gems fails.
  const ToolRun again = RunOffboard(dir.Path() / "data", "RedeemVoucherTwice.txt");
  EXPECT_EQ(again.exitCode, 1);
  ASSERT_FALSE(again.steps.empty());
  EXPECT_EQ(again.steps.back()["step"], "wait-label HubMenu/TopBar/Row/Gems/Value 30");
}

class GameFlowScript : public ::testing::Test {
 protected:
  testsupport::TempDirectory data;
  std::unique_ptr<GameHost> host;

  void Boot(bool offline = false) {
    host.reset();
    GameOptions options;
    options.dataDirectory = data.Path();
    options.headless = true;
    options.contentDirectory = OFFBOARD_CONTENT_DIR;
    options.backendOffline = offline;
    host = std::make_unique<GameHost>(options);
    host->Start();
  }

  // Runs the script of game-scripts/ from the next frame on until it ends.
  void Play(const std::string& name) {
    const ParsedScript script = ScriptParser::ParseFile(ScriptPath(name));
    ASSERT_TRUE(script.Ok()) << script.error;
    std::ostringstream out;
    AutomationDriver driver(AutomationTarget::ForGame(host->Services()), script.steps, out);
    for (std::uint64_t i = 0; i < AutomationDriver::MaxFrames && !driver.Finished(); ++i) host->Loop().RunFrame();
    ASSERT_TRUE(driver.Passed()) << name << ": " << driver.Failure() << "\n" << out.str();
  }

  template <class T>
  T& Resolve() {
    return host->Services().Resolve<T>();
  }

  // The wallet as the backend has it now: the inventory is loaded again.
  int Balance(CurrencyType currency) {
    auto& inventory = Resolve<IInventoryService>();
    bool loaded = false;
    inventory.LoadInventory([&] { loaded = true; });
    EXPECT_TRUE(testsupport::RunFramesUntil(
        host->Loop(), [&] { return loaded; }, 30, [] {}));
    return inventory.GetCurrencyValue(currency);
  }

  // What a level's first three-star run pays in air coins: the one-star
  // amount as the base, the amounts for one, two and three stars, and the
  // air coins of the bundle that is the three stars' one-time reward.
  int FirstThreeStarPay(int level) {
    auto& rewards = Resolve<IPuzzleRewardService>();
    int paid = rewards.CalculateAirCoinReward(level, 1);
    for (int stars = 1; stars <= 3; ++stars) paid += rewards.CalculateAirCoinReward(level, stars);
    const CatalogItem* item = rewards.GetUniqueLevelReward(level, 3);
    if (item && item->Container) paid += static_cast<int>(item->Container->VirtualCurrencyContents.at("AC"));
    return paid;
  }
};

// A fresh player has 1000 air coins and five energy. Level 1's first pass
// gets three stars, is paid for them and, being account level 1, the level
// reward of 400 the script claimed; it spent one energy. Stored: level 1's
// stars, level 2 reached (open), level 3 not.
TEST_F(GameFlowScript, AFirstPassIsPaidAndStoredAndARestartShowsTheSame) {
  Boot();
  Play("Level1FirstPass.txt");
  const int levelReward = 400;
  const int coins = Balance(CurrencyType::AirCoin);
  EXPECT_EQ(coins, 1000 + FirstThreeStarPay(0) + levelReward);
  EXPECT_EQ(coins, 2890) << "the hub shows 2.89K";
  EXPECT_EQ(Balance(CurrencyType::Energy), 4);
  const PlayerData* data = Resolve<IPlayerDataService>().PlayerData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->LevelStars, (std::vector<int>{3, 0}));
  EXPECT_FALSE(Resolve<IPlayerDataService>().IsLevelLocked(1));
  EXPECT_TRUE(Resolve<IPlayerDataService>().IsLevelLocked(2));

  // The same device on the same data directory, in a new run.
  Boot();
  Play("RestartKeepsProgress.txt");
  EXPECT_EQ(Balance(CurrencyType::AirCoin), coins);
  ASSERT_NE(Resolve<IPlayerDataService>().PlayerData(), nullptr);
  EXPECT_EQ(Resolve<IPlayerDataService>().PlayerData()->LevelStars, (std::vector<int>{3, 0}));
}

// An honest booster run: the VIP ticket the swap screen applied on level 3
// was consumed on the backend, so the backend's replay of the run, ticket
// included, stores the three stars the evaluation showed.
TEST_F(GameFlowScript, ABoosterRunIsStoredWithTheStarsTheGameShowed) {
  Boot();
  Play("Level1FirstPass.txt");
  host.reset();
  const std::string tool = "src/app/offboard-backend/offboard-backend";
  ASSERT_EQ(testsupport::RunBuilt(tool, {"set-stars", "--stars", "6", "--data-dir", data.Path().string()}).exitCode, 0);
  ASSERT_EQ(testsupport::RunBuilt(tool, {"grant", "--item", "3", "--data-dir", data.Path().string()}).exitCode, 0);
  {
    const auto file = data.Path() / "preferences.json";
    nlohmann::json preferences = nlohmann::json::parse(std::ifstream(file));
    preferences["entries"]["ItemSlots"]["string"] = "{\"array\":[3,-1,-1,-1]}";
    std::ofstream(file) << preferences.dump();
  }
  Boot();
  engine::CapturingLogSink logs;
  Play("VipTicketOnLevel3.txt");
  dynamic_cast<EmbeddedBackend&>(Resolve<IBackendClient>()).WaitUntilIdle();
  testsupport::RunFrames(host->Loop(), 2, [] {});
  const PlayerData* data = Resolve<IPlayerDataService>().PlayerData();
  ASSERT_NE(data, nullptr);
  ASSERT_GE(data->LevelStars.size(), 3u);
  EXPECT_EQ(data->LevelStars[2], 3);
  for (const auto& warning : logs.Messages(engine::LogLevel::Warning)) {
    EXPECT_EQ(warning.find("The backend"), std::string::npos) << warning;
  }
  // What the backend stored, seen by a new run on this data.
  Boot();
  ASSERT_TRUE(testsupport::RunFramesUntil(
      host->Loop(), [&] { return Resolve<IPlayerDataService>().PlayerData() != nullptr; }, 600, [] {}));
  EXPECT_EQ(Resolve<IPlayerDataService>().PlayerData()->LevelStars, (std::vector<int>{3, 3, 3, 0}));
}

// The coffee shop's upgrade costs 1500 air coins; 20 hours later its claim
// pays R to 2R - 1 more, R = 150 at level 1, and its timer starts again.
TEST_F(GameFlowScript, TheCoffeeShopIsUpgradedAndPaysItsCoinsTwentyHoursLater) {
  Boot();
  Play("Level1FirstPass.txt");
  const int before = Balance(CurrencyType::AirCoin);
  Play("AirportCoffeeShop.txt");
  const int paid = Balance(CurrencyType::AirCoin) - (before - 1500);
  const int base = Resolve<IPlayerDataService>().GetCoffeShopRewardAmmount();
  EXPECT_EQ(base, 150);
  EXPECT_GE(paid, base);
  EXPECT_LT(paid, 2 * base);
  PlayerData* data = Resolve<IPlayerDataService>().PlayerData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->AirportProgress.coffeShop, 1);
  const engine::UtcTicks now = Resolve<engine::IUtcClock>().NowTicks();
  EXPECT_GT(data->CoffeShopTimer, now + 19 * engine::TicksPerHour);
}

// Levels 1 and 2 at three stars are account level 2; its screen claimed
// level 1's 400 coins once and level 2's 500 twice, each marked once.
TEST_F(GameFlowScript, AccountLevelRewardsAreClaimedPlainAndDoubled) {
  Boot();
  Play("AccountLevelRewards.txt");
  EXPECT_EQ(Balance(CurrencyType::AirCoin), 1000 + FirstThreeStarPay(0) + FirstThreeStarPay(1) + 400 + 2 * 500);
  const PlayerData* data = Resolve<IPlayerDataService>().PlayerData();
  ASSERT_NE(data, nullptr);
  ASSERT_GE(data->ClaimedLevelRewards.size(), 3u);
  EXPECT_TRUE(data->ClaimedLevelRewards[0]);
  EXPECT_TRUE(data->ClaimedLevelRewards[1]);
  EXPECT_FALSE(data->ClaimedLevelRewards[2]);
}

// Offline from the first call: the boot waits behind the overlay with the
// pop-up; with the backend back, the next refresh logs in and the hub
// follows with the fresh player's data.
TEST_F(GameFlowScript, AnOfflineBootRecoversOnARefreshOnceTheBackendIsBack) {
  Boot(true);
  Play("OfflineBoot.txt");
  EXPECT_EQ(Resolve<IPlayerDataService>().PlayerData(), nullptr);
  dynamic_cast<EmbeddedBackend&>(Resolve<IBackendClient>()).SetOffline(false);
  Play("OfflineBootRecovers.txt");
  ASSERT_NE(Resolve<IPlayerDataService>().PlayerData(), nullptr);
  EXPECT_EQ(Resolve<IPlayerDataService>().PlayerData()->LevelStars, (std::vector<int>{0}));
  EXPECT_EQ(Balance(CurrencyType::AirCoin), 1000);
}

// The pack's 100 gems are credited on the backend, the energy pack's 25
// are taken from them and its five energy are added to the full five.
TEST_F(GameFlowScript, ACompletedGemPackIsCreditedAndAnItemBoughtWithGemsIsPaid) {
  setenv("OFFBOARD_PURCHASE_OUTCOME", "complete", 1);
  Boot();
  unsetenv("OFFBOARD_PURCHASE_OUTCOME");  // read when the game is composed; the default is the same
  Play("GemPurchaseCompleted.txt");
  EXPECT_EQ(Balance(CurrencyType::Gem), 30 + 100 - 25);
  EXPECT_EQ(Balance(CurrencyType::Energy), 5 + 5);
}

}  // namespace
