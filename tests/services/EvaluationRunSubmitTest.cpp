// The evaluation sends each run to the backend, which replays it and stores
// the stars it earns; a run sent while the backend cannot be reached goes
// again with the next one, so the stars it earned are not lost.
#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "composition/scenario/ReplayLevelVerifier.h"
#include "engine/di/Container.h"
#include "services/EvaluationService.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

namespace {

class EvaluationRunSubmitTest : public servicestest::ServicesFixture {
 protected:
  EvaluationRunSubmitTest() : verifier(directory.Path() / "Levels") {
    std::filesystem::create_directories(directory.Path() / "Levels");
    std::ofstream(directory.Path() / "Levels" / "Level_1.txt") << servicestest::EmptyCabin();
  }
  void SetUp() override {
    levelVerifier = &verifier;
    StartAndLogIn();
    Frames(3);
    InstallSimulation(simulation);
    evaluation = std::make_unique<EvaluationService>(*bus, *playerData, simulation.Resolve<IGameModel>(), *puzzle,
                                                     *inventory, backend.get());
    bus->Fire(MetaGameSignals::MapSelected(servicestest::EmptyCabin(), 0));
  }
  void TearDown() override { evaluation.reset(); }

  // One run of level 1 from its swap phase to its evaluation.
  void PlayRun(bool doorClosedAllAlong) {
    bus->Fire(GameFlowSignals::StartSwapMode{});
    bus->Fire(GameFlowSignals::StartSimulationMode{});
    if (doorClosedAllAlong) bus->Fire(CoreGameSignals::ToggleDoor(engine::Vector2{3, 8}, DoorControlDoor::UP));
    bus->Fire(CoreGameSignals::Evaluate(simulation.Resolve<IGameModel>().ActiveMap()));
    Frames(3);
  }

  std::string StoredStars() {
    backend->WaitUntilIdle();
    std::string stored;
    BeforeStart([&](BackendRules& rules, const std::string& ticket) {
      auto data = rules.GetUserData(ticket, {{"level_group_0"}});
      ASSERT_TRUE(data.Ok()) << data.Error.ErrorReport;
      if (data.Value->Data.contains("level_group_0")) stored = data.Value->Data.at("level_group_0").Value;
    });
    return stored;
  }

  ReplayLevelVerifier verifier;
  engine::Container simulation;
  std::unique_ptr<EvaluationService> evaluation;
};

TEST_F(EvaluationRunSubmitTest, ARunTheBackendDidNotReceiveIsSentAgainWithTheNext) {
  backend->SetOffline(true);
  PlayRun(false);  // three stars, not received
  EXPECT_EQ(StoredStars(), "") << "a new player's, untouched";
  backend->SetOffline(false);
  PlayRun(true);  // none by itself
  EXPECT_EQ(StoredStars(), R"({"array":[3,0]})") << "the first run's stars, replayed now";
}

TEST_F(EvaluationRunSubmitTest, TheBackendsReplayDecidesTheStoredStars) {
  PlayRun(true);  // the model was not run: the game grades the empty cabin three stars, the replay none
  EXPECT_EQ(StoredStars(), R"({"array":[0,0]})") << "the game's upload reached level 2, with no stars";
  EXPECT_EQ(playerData->PlayerData()->LevelStars[0], 0) << "the player's record takes the backend's stars";
}

}  // namespace
