#include <gtest/gtest.h>

#include <functional>

#include "audio/ExposedContainer.h"
#include "backend/EmbeddedBackend.h"
#include "composition/GameHost.h"
#include "composition/Installers.h"
#include "engine/frame/HeadlessDriver.h"
#include "engine/log/Log.h"
#include "engine/routines/IRoutineRunner.h"
#include "flow/states/BootState.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/EmptyState.h"
#include "flow/states/HubState.h"
#include "services/ILeaderboardService.h"
#include "services/INotificationService.h"
#include "services/analytics/LocalAttributionAnalytics.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "support/TestGame.h"

namespace {

class CompositionTest : public ::testing::Test {
 protected:
  CompositionTest() : host(GameOptions{directory.Path(), true}) {}

  // Each frame first lets the backend's worker post its answers, so the
  // boot's login and the player's data arrive within a few frames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    auto& backend = dynamic_cast<EmbeddedBackend&>(host.Services().Resolve<IBackendClient>());
    return testsupport::RunFramesUntil(host.Loop(), done, maxFrames, [&] { backend.WaitUntilIdle(); });
  }

  testsupport::TempDirectory directory;
  GameHost host;
};

TEST_F(CompositionTest, StartUpCreatesTheMachineInEmptyStateAndMovesToBoot) {
  engine::CapturingLogSink logs;
  EXPECT_FALSE(host.Services().IsCreated<IGameStateMachine>());
  host.Start();
  auto& machine = host.Services().Resolve<IGameStateMachine>();
  EXPECT_TRUE(machine.IsActive<EmptyState>());
  EXPECT_EQ(GenericSystems::AudioSystem::ExposedContainer, &host.Services());

  // The boot is active once its Enter has the player's data.
  EXPECT_TRUE(RunUntil([&] { return machine.IsActive<BootState>(); }, 200));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Information, "Game state: EmptyState -> BootState"));
}

// The notification service exists from start-up (a notification due while
// the game was closed shows at once) and the attribution log is started;
// the leaderboard service waits for its screen, so no statistic goes up
// before the player opens the leaderboard.
TEST_F(CompositionTest, StartUpMakesTheNotificationServiceAndStartsTheAttributionLogButNotTheLeaderboard) {
  host.Start();
  EXPECT_TRUE(host.Services().IsCreated<INotificationService>());
  EXPECT_FALSE(host.Services().IsCreated<ILeaderboardService>());
  EXPECT_TRUE(std::filesystem::exists(directory.Path() / LocalAttributionAnalytics::FileName));
  auto& machine = host.Services().Resolve<IGameStateMachine>();
  ASSERT_TRUE(RunUntil([&] { return machine.IsActive<HubState>(); }, 200));
  EXPECT_FALSE(host.Services().IsCreated<ILeaderboardService>()) << "the hub opens on the airport";
}

TEST_F(CompositionTest, StateGraphHasNoPathFromEvaluationToHub) {
  host.Start();
  engine::CapturingLogSink logs;
  auto& machine = host.Services().Resolve<IGameStateMachine>();
  // Boot -> Hub is connected (the boot takes it), Hub -> Boot is not.
  ASSERT_TRUE(RunUntil([&] { return machine.IsActive<HubState>(); }, 200));
  auto& bus = host.Services().Resolve<ISignalBus>();
  bus.Fire(GameFlowSignals::GotoState::To<BootState>());
  engine::HeadlessDriver(host.Loop()).Run(10);
  EXPECT_TRUE(machine.IsActive<HubState>());
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                            "No connection from HubState -> BootState defined. Please call ConnectStateFirst"));
}

TEST_F(CompositionTest, SinglesAreSharedAndRoutineRunnerLivesOnAnEngineObject) {
  EXPECT_EQ(host.Services().LifetimeOf<engine::IRoutineRunner>(), engine::Lifetime::SingleOnEngineObject);
  EXPECT_EQ(&host.Services().Resolve<ISignalBus>(), &host.Services().Resolve<ISignalBus>());
  EXPECT_EQ(&host.Services().Resolve<IGameStateMachine>(), &host.Services().Resolve<IGameStateMachine>());
}

}  // namespace
