// The whole-flow scripts of scripts/ driven through the automation driver on
// a level session in the game's composition, as `offboard-sim play` drives
// them, and what they leave on the embedded backend: the air coins and the
// reward item a first three-star run is paid, the stars it stores, the
// energy a replay without energy spends after its advert, and the clock of
// a level left from the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "composition/LevelSessionHost.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/IPuzzleRewardService.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "support/TestGame.h"

namespace {

class LevelFlowScript : public ::testing::Test {
 protected:
  std::unique_ptr<LevelSessionHost> host;

  // Plays the level with the script of scripts/ until the script ends.
  void Play(int level, const std::string& scriptName) {
    std::ifstream in(std::string(OFFBOARD_SOURCE_DIR) + "/tests/automation/scripts/" + scriptName);
    std::stringstream text;
    text << in.rdbuf();
    PlayScript(level, text.str());
  }

  void PlayScript(int level, const std::string& text) {
    LevelSessionOptions options;
    options.levelFile = std::string(OFFBOARD_CONTENT_DIR) + "/Assets/Data/Level_" + std::to_string(level) + ".txt";
    options.game.headless = true;
    options.game.contentDirectory = OFFBOARD_CONTENT_DIR;
    host = std::make_unique<LevelSessionHost>(options);
    std::string error;
    ASSERT_TRUE(host->Start(error)) << error;
    const ParsedScript script = ScriptParser::Parse(text);
    ASSERT_TRUE(script.Ok()) << script.error;
    std::ostringstream out;
    AutomationDriver driver(AutomationTarget::ForGame(host->Services()), script.steps, out);
    for (std::uint64_t i = 0; i < AutomationDriver::MaxFrames && !driver.Finished(); ++i) host->Loop().RunFrame();
    ASSERT_TRUE(driver.Passed()) << driver.Failure() << "\n" << out.str();
  }

  // The wallet as the backend has it now: the inventory is loaded again.
  int Balance(CurrencyType currency) {
    auto& inventory = host->Services().Resolve<IInventoryService>();
    bool loaded = false;
    inventory.LoadInventory([&] { loaded = true; });
    EXPECT_TRUE(testsupport::RunFramesUntil(
        host->Loop(), [&] { return loaded; }, 30, [] {}));
    return inventory.GetCurrencyValue(currency);
  }
};

// A fresh player has 1000 air coins. Level 3's first three stars pay the
// one-star amount and the amounts for one, two and three stars, and claim
// the level's reward item, whose 275 air coins the evaluation screen shows;
// the screen shows every reward collected (the script checks the marks).
// Leaving for the map, the account level's reward is claimed.
TEST_F(LevelFlowScript, AFirstThreeStarRunIsPaidAndStoredAsTheScreenShowsIt) {
  Play(3, "Level3WholeFlow.txt");
  auto& rewards = host->Services().Resolve<IPuzzleRewardService>();
  const int paid = rewards.CalculateAirCoinReward(2, 1) * 2 + rewards.CalculateAirCoinReward(2, 2) +
                   rewards.CalculateAirCoinReward(2, 3);
  EXPECT_EQ(paid, 250 + 250 + 375 + 500) << "the amounts the screen shows";
  // The claimed item is a bundle: its air coins go to the wallet.
  const CatalogItem* item = rewards.GetUniqueLevelReward(2, 3);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->Container);
  const int bundled = static_cast<int>(item->Container->VirtualCurrencyContents.at("AC"));
  EXPECT_EQ(bundled, 275) << "the amount the screen shows";
  // Three stars are account level 1, whose reward the level-up screen showed and the script claimed.
  const int levelReward = 400;
  EXPECT_EQ(Balance(CurrencyType::AirCoin), 1000 + paid + bundled + levelReward);

  const PlayerData* data = host->Services().Resolve<IPlayerDataService>().PlayerData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->LevelStars, (std::vector<int>{0, 0, 3, 0})) << "the stars stored, the next level unlocked";
  for (int stars = 1; stars <= 3; ++stars) EXPECT_TRUE(rewards.IsUniqueRewardClaimed(2, stars)) << stars;
}

// Five energy: the first entry and four replays spend them; the advert of
// the energy pop-up gives one back (one advert of five watched), and the
// level's start spends it.
TEST_F(LevelFlowScript, AReplayWithoutEnergyStartsOnlyAfterTheAdvertAndSpendsItsEnergy) {
  Play(1, "Level1ReplayWithoutEnergy.txt");
  EXPECT_EQ(Balance(CurrencyType::Energy), 0);
  EXPECT_EQ(Balance(CurrencyType::EnergyAds), 4);
}

// Leaving the level from the settings during the simulation: the
// simulation's exit stops the clock, and the settings' close, whose fade
// ends in the level map, does not start it again: no tick counts the turns
// of a run that is over, and no evaluation is asked for.
TEST_F(LevelFlowScript, LeavingTheLevelFromThePausedSimulationLeavesTheClockStopped) {
  PlayScript(3,
             "wait-state CoreGameSwapState 600\nframes 80\npress SwapModeUIPresenter.StartSimulation\n"
             "wait-state CoreGameSimulationState 300\nwait-signal CoreGameSignals.SimulationTick 60\n"
             "press SimulationModeUIPresenter.OpenSettings\nframes 15\npress SettingsPopUIPresenter.AbortLevel\n"
             "frames 15\npress ConfirmationPopUIPresenter.Confirm\nwait-signal GameFlowSignals.GotoState 2\n");
  auto& bus = host->Services().Resolve<ISignalBus>();
  int ticks = 0;
  int evaluations = 0;
  auto ticked = bus.Connect<CoreGameSignals::SimulationTick>([&](const auto&) { ++ticks; });
  auto evaluated = bus.Connect<GameFlowSignals::StartEvaluationMode>([&](const auto&) { ++evaluations; });
  testsupport::RunFrames(host->Loop(), 600);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(evaluations, 0);
}

}  // namespace
