// The tutorial's whole-game scripts (game-scripts/Tutorial*.txt, written from
// the steps by tools/tutorial/scripts.py) run through the automation driver
// in the game's composition, so the test reads the player's TutorialProgress
// as the levels go by and again after a restart on the same data, and what
// the energy counter says the tutorial cost.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "automation/AutomationDriver.h"
#include "automation/ScriptParser.h"
#include "composition/GameHost.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "support/TestGame.h"

namespace {

std::string ScriptPath(const std::string& name) {
  return std::string(OFFBOARD_SOURCE_DIR) + "/tests/automation/game-scripts/" + name;
}

class TutorialScript : public ::testing::Test {
 protected:
  testsupport::TempDirectory data;
  std::unique_ptr<GameHost> host;

  void Boot() {
    host.reset();
    GameOptions options;
    options.dataDirectory = data.Path();
    options.headless = true;
    options.contentDirectory = OFFBOARD_CONTENT_DIR;
    host = std::make_unique<GameHost>(options);
    host->Start();
  }

  // Runs the script until it ends; returns every value TutorialProgress
  // took on the way, in order (the first one it was found at included).
  std::vector<int> Play(const std::string& name) {
    const ParsedScript script = ScriptParser::ParseFile(ScriptPath(name));
    EXPECT_TRUE(script.Ok()) << script.error;
    std::ostringstream out;
    AutomationDriver driver(AutomationTarget::ForGame(host->Services()), script.steps, out);
    std::vector<int> seen;
    for (std::uint64_t i = 0; i < AutomationDriver::MaxFrames && !driver.Finished(); ++i) {
      host->Loop().RunFrame();
      if (const PlayerData* player = Resolve<IPlayerDataService>().PlayerData()) {
        if (seen.empty() || seen.back() != player->TutorialProgress) seen.push_back(player->TutorialProgress);
      }
    }
    EXPECT_TRUE(driver.Passed()) << name << ": " << driver.Failure() << "\n" << out.str();
    return seen;
  }

  // The progress as the backend has it: what a new run on this data loads.
  int StoredProgress() {
    Boot();
    EXPECT_TRUE(testsupport::RunFramesUntil(
        host->Loop(), [&] { return Resolve<IPlayerDataService>().PlayerData() != nullptr; }, 600, [] {}));
    const PlayerData* player = Resolve<IPlayerDataService>().PlayerData();
    return player ? player->TutorialProgress : -2;
  }

  template <class T>
  T& Resolve() {
    return host->Services().Resolve<T>();
  }
};

// Every level moves the progress on by one, to 10 after the tenth; the ten
// levels spend no energy; after a restart the progress is still 10 and the
// hub offers nothing.
// The tutorial's levels share their numbers with the level map's, but a
// tutorial run is never evaluated, so none is sent to the backend as a
// level's result: the stored stars stay those of a new player.
TEST_F(TutorialScript, AllTenLevelsMoveTheProgressOnOneByOneAndARestartKeepsIt) {
  Boot();
  int evaluated = 0;
  Resolve<ISignalBus>().Subscribe<CoreGameSignals::Evaluate>(&evaluated, 1, [&](const auto&) { ++evaluated; });
  EXPECT_EQ(Play("TutorialAllLevels.txt"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  Resolve<ISignalBus>().Unsubscribe<CoreGameSignals::Evaluate>(&evaluated, 1);
  EXPECT_EQ(evaluated, 0);
  EXPECT_EQ(Resolve<IInventoryService>().GetCurrencyValue(CurrencyType::Energy), 5);
  EXPECT_EQ(StoredProgress(), 10);
  EXPECT_EQ(Resolve<IPlayerDataService>().PlayerData()->LevelStars, std::vector<int>{0});
  Play("TutorialNotOfferedAgain.txt");
}

TEST_F(TutorialScript, DecliningStoresMinusOneAndTheTutorialIsNeverOfferedAgain) {
  Boot();
  EXPECT_EQ(Play("TutorialDeclined.txt"), (std::vector<int>{0, -1}));
  EXPECT_EQ(StoredProgress(), -1);
  Play("TutorialNotOfferedAgain.txt");
}

TEST_F(TutorialScript, AbortingHalfWayStoresMinusOneAndTheTutorialIsNeverOfferedAgain) {
  Boot();
  EXPECT_EQ(Play("TutorialAborted.txt"), (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(StoredProgress(), -1);
  Play("TutorialNotOfferedAgain.txt");
}

// A failed level 5: the retry keeps the progress at 4; skipping the second
// failure moves it to 5, and level 6 begins.
TEST_F(TutorialScript, AFailedLevelIsRetriedWithTheProgressKeptAndSkippedWithItMovedOn) {
  Boot();
  EXPECT_EQ(Play("TutorialFailedLevel.txt"), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(StoredProgress(), 5);
}

}  // namespace
