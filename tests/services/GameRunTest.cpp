// The whole composition, headless, on a fresh data directory: the services
// log in to the embedded backend, create the player and load everything; a
// second run on the same directory finds the same player, balances and
// progress, and the operator tool shows what the game stored.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "backend/EmbeddedBackend.h"
#include "composition/GameHost.h"
#include "engine/log/Log.h"
#include "services/IAuthenticationService.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "support/TestGame.h"
#include "support/ToolRunner.h"

namespace {

// What a run leaves for comparison, held by value because the host and its services are gone once
// PlayOnce returns.
struct RunResult {
  std::string playerId;
  int airCoins = 0;
  std::vector<int> levelStars;
};

// Both runs share these options, so the second differs from the first only by what the data
// directory already holds.
GameOptions Options(const std::filesystem::path& dataDirectory) {
  GameOptions options;
  options.dataDirectory = dataDirectory;
  options.headless = true;
  options.contentDirectory = std::filesystem::path(OFFBOARD_SOURCE_DIR) / "content";
  return options;
}

// One run of the game: log in as the boot does, wait for the data, play a bit.
RunResult PlayOnce(const std::filesystem::path& dataDirectory, bool play) {
  // A local, so it is destroyed on return, before the next run or the tool opens the same
  // directory.
  GameHost host(Options(dataDirectory));
  host.Start();
  auto& services = host.Services();
  auto& authentication = services.Resolve<IAuthenticationService>();
  auto& catalog = services.Resolve<ICatalogService>();
  auto& playerData = services.Resolve<IPlayerDataService>();
  auto& inventory = services.Resolve<IInventoryService>();
  // The cast to a reference throws std::bad_cast if the container holds another kind of backend,
  // which fails the test here.
  auto& backend = dynamic_cast<EmbeddedBackend&>(services.Resolve<IBackendClient>());
  const auto answersPosted = [&] { backend.WaitUntilIdle(); };
  authentication.Authenticate({});
  testsupport::RunFramesUntil(
      host.Loop(),
      [&] {
        // Player data, catalogue and balances arrive separately, so all three are awaited. A
        // positive coin balance serves as the sign that the inventory is loaded: a new player has
        // 1000, the second run 1460.
        return playerData.PlayerData() != nullptr && !catalog.CatalogItems().empty() &&
               inventory.GetCurrencyValue(CurrencyType::AirCoin) > 0;
      },
      10, answersPosted);
  EXPECT_TRUE(authentication.IsAuthenticated());
  EXPECT_FALSE(catalog.CatalogItems().empty());
  EXPECT_EQ(playerData.EnergyRechargeInterval(), 20);
  EXPECT_NE(playerData.PlayerData(), nullptr);
  // The expectation above does not stop the function, so this return keeps the code below from
  // using a null pointer. The empty player id it hands back stops the test at its first assertion.
  if (!playerData.PlayerData()) return {};
  if (play) {
    inventory.IncreaseAirCoins(460, {});
    // Level indexes start at 0: three stars on the first level and none on the second give {3, 0}.
    // Both are set before the upload so that it carries them.
    playerData.PlayerData()->UpdateLevelStars(0, 3);
    playerData.PlayerData()->UpdateLevelStars(1, 0);
    playerData.UploadPlayerData({});
    // The stars are stored from the backend's replay of the run: level 1 needs no swap for three.
    backend.SubmitLevelResult(
        {0, {}}, [](const SubmitLevelResultResult& result) { EXPECT_EQ(result.Stars, 3); },
        [](const BackendError& error) { ADD_FAILURE() << error.ErrorReport; });
    // The starting 1000 coins plus the 460 added above. If the balance never gets there, the
    // caller's comparison with the returned value fails.
    testsupport::RunFramesUntil(
        host.Loop(), [&] { return inventory.GetCurrencyValue(CurrencyType::AirCoin) == 1000 + 460; }, 5, answersPosted);
  }
  return RunResult{playerData.PlayerId(), inventory.GetCurrencyValue(CurrencyType::AirCoin),
                   playerData.PlayerData()->LevelStars};
}

// Folds the error stream into the output, so refusals can be searched for like normal answers.
// Only the text is returned, so the checks rest on the wording.
std::string RunTool(const std::string& arguments) {
  return testsupport::RunCommand(std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard-backend/offboard-backend " +
                                 arguments + " 2>&1")
      .out;
}

// The steps build on one another through the shared directory: the first run creates the state,
// the second reads it, and the tool then shows, changes and resets it.
TEST(GameRunTest, ASecondRunFindsTheSamePlayerBalancesAndProgress) {
  engine::Log::SetStderrEnabled(false);
  testsupport::TempDirectory directory;
  const RunResult first = PlayOnce(directory.Path(), true);
  ASSERT_FALSE(first.playerId.empty());
  EXPECT_EQ(first.airCoins, 1000 + 460);
  EXPECT_EQ(first.levelStars, (std::vector<int>{3, 0}));
  EXPECT_TRUE(std::filesystem::exists(directory.Path() / "backend.sqlite"));

  // Without play nothing is earned or uploaded here, so equal values can only have come from what
  // the first run stored.
  const RunResult second = PlayOnce(directory.Path(), false);
  EXPECT_EQ(second.playerId, first.playerId);
  EXPECT_EQ(second.airCoins, first.airCoins);
  EXPECT_EQ(second.levelStars, first.levelStars);
  engine::Log::SetStderrEnabled(true);

  // The leading space lets this follow any subcommand, and the quotes keep a path with spaces in
  // one argument.
  const std::string dir = " --data-dir '" + directory.Path().string() + "'";
  const std::string report = RunTool("inspect" + dir);
  EXPECT_NE(report.find("player " + first.playerId), std::string::npos) << report;
  EXPECT_NE(report.find("AC 1460"), std::string::npos) << report;
  EXPECT_NE(report.find("level_group_0 = {\"array\":[3,0]}"), std::string::npos) << report;
  EXPECT_NE(report.find("avatar1"), std::string::npos) << report;  // the starting item

  // The answer gives the new balance, not the amount granted: 70 on top of the 30 already held.
  EXPECT_NE(RunTool("grant --currency GM --amount 70" + dir).find("GM is now 100"), std::string::npos);
  EXPECT_NE(RunTool("grant --item nope" + dir).find("no catalogue item"), std::string::npos);
  EXPECT_NE(RunTool("set-data --key tutorial_progress --value 10" + dir).find("set tutorial_progress"),
            std::string::npos);
  // A separate call of the tool reads the value back, which shows that it was stored and not
  // merely acknowledged.
  EXPECT_NE(RunTool("inspect" + dir).find("tutorial_progress = 10"), std::string::npos);
  EXPECT_NE(RunTool("reset" + dir).find("reset"), std::string::npos);
  // After the reset the coins are back from 1460 to the starting 1000, and the stars' key is gone
  // altogether instead of holding zeros.
  const std::string afterReset = RunTool("inspect" + dir);
  EXPECT_NE(afterReset.find("AC 1000"), std::string::npos) << afterReset;
  EXPECT_EQ(afterReset.find("level_group_0"), std::string::npos) << afterReset;
  EXPECT_NE(RunTool("inspect --player someone-else" + dir).find("no player"), std::string::npos);
}

}  // namespace
