// The three core game states played through in the real composition: what
// each loads, the energy each swap entry spends, the clock around the
// simulation, and the way back to the level map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CoreGameFixture.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/MapSelectionState.h"
#include "services/IPlayerDataService.h"
#include "signals/Signals.h"
#include "simulation/clock/GridEntityTickManager.h"
#include "simulation/clock/ITimeProvider.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "support/ToolRunner.h"

namespace {

using Keys = std::vector<std::string>;

// The board elements, in the order both board phases load them.
const Keys BoardKeys{
    "GameElements/MapView",
    "GameElements/PassengerSeatView",
    "GameElements/Gangway",
    "GameElements/ExitMapTile",
    "GameElements/SlowPassenger1",
    "GameElements/SlowPassenger2",
    "GameElements/SlowPassenger3",
    "GameElements/FastPassenger1",
    "GameElements/FastPassenger2",
    "GameElements/FastPassenger3",
    "GameElements/ExtremeSlowPassenger1",
    "GameElements/ExtremeSlowPassenger2",
    "GameElements/ExtremeSlowPassenger3",
    "GameElements/ExtremeFastPassenger1",
    "GameElements/ExtremeFastPassenger2",
    "GameElements/ExtremeFastPassenger3",
    "GameElements/WallField",
    "GameElements/BeverageCart",
    "GameElements/SpilledDrink",
    "GameElements/EnergydrinkIcon",
    "GameElements/GlueIcon",
    "GameElements/RollerstakesIcon",
    "GameElements/HeadphonesIcon",
};

// `first` is taken by value and serves as the result. Duplicates are kept, which the simulation's
// list depends on.
Keys Join(Keys first, const Keys& second, const Keys& third = {}) {
  first.insert(first.end(), second.begin(), second.end());
  first.insert(first.end(), third.begin(), third.end());
  return first;
}

// 2 + 23 board keys + 6 = 31. BoardKeys has to be defined above, since constants of one source
// file are initialised in the order they are written.
const Keys SwapKeys = Join({"UI/Phasechange_Animation.prefab", "UI/LevelStartAnimation.prefab"}, BoardKeys,
                           {"UI/SwapModeUI.prefab", "UI/ShopPopUp.prefab", "UI/TutorialOverlay.prefab",
                            "UI/SettingsPopUp", "UI/AbortConfirmationPopUp.prefab", "Sounds/Music/PhaseChange.wav"});
// Here the screens come before the board, and the tutorial overlay is listed twice: 8 + 23 = 31
// entries, but 30 different keys.
const Keys SimulationKeys =
    Join({"UI/Phasechange_Animation.prefab", "UI/ShopPopUp.prefab", "UI/SimulationModeUI.prefab",
          "UI/TutorialOverlay.prefab", "UI/SettingsPopUp", "UI/AbortConfirmationPopUp.prefab",
          "UI/TutorialPopUp.prefab", "UI/TutorialOverlay.prefab"},
         BoardKeys);
const Keys EvaluationKeys{"UI/EvaluationModeUI.prefab", "UI/LevelUpScreen.prefab", "UI/ShopPopUp.prefab",
                          "UI/EnergyPopUp.prefab"};

// The keys of the list once each, where each first appears.
Keys FirstOccurrences(const Keys& keys) {
  // The order matters as much as the content, so a sorted set would not do: A, B, A gives A, B.
  Keys once;
  for (const auto& key : keys) {
    if (std::find(once.begin(), once.end(), key) == once.end()) once.push_back(key);
  }
  return once;
}

class CoreGameStates : public flowtest::CoreGameFixture {
 protected:
  ISignalBus& Bus() { return services.Resolve<ISignalBus>(); }
};

// Each list is checked twice, as the state class declares it and as the running state recorded it.
// The two differ only for the simulation, where the second overlay entry is not recorded again.
TEST_F(CoreGameStates, EachPhaseLoadsItsKeysInOrderAndAKeyListedTwiceOnce) {
  EXPECT_EQ(CoreGameSwapState::AssetKeys(), SwapKeys);
  EXPECT_EQ(CoreGameSimulationState::AssetKeys(), SimulationKeys);
  EXPECT_EQ(CoreGameEvaluationState::AssetKeys(), EvaluationKeys);
  // The sizes guard the expected lists themselves: a key dropped both here and in the state would
  // pass the comparisons above.
  ASSERT_EQ(SwapKeys.size(), 31u);
  ASSERT_EQ(SimulationKeys.size(), 31u);

  StartLevel(1);
  EXPECT_EQ(ActiveAs<CoreGameSwapState>()->RecordedKeys(), SwapKeys);
  StartSimulation();
  const Keys simulation = ActiveAs<CoreGameSimulationState>()->RecordedKeys();
  EXPECT_EQ(simulation, FirstOccurrences(SimulationKeys));
  EXPECT_EQ(std::count(simulation.begin(), simulation.end(), "UI/TutorialOverlay.prefab"), 1);
  RunToEvaluation();
  EXPECT_EQ(ActiveAs<CoreGameEvaluationState>()->RecordedKeys(), EvaluationKeys);
}

TEST_F(CoreGameStates, AStartWhileTheBannerShowsEndsItAndItsMusicDoesNotFollow) {
  StartLevel(1);
  auto* swap = ActiveAs<CoreGameSwapState>();
  // 20 frames are about 0.7 s, while the banner is still at full opacity.
  Frames(20);
  ASSERT_NE(swap->Banner(), nullptr);
  Bus().Fire(GameFlowSignals::StartSimulationMode{});
  // No frame has run since the signal, so the banner must be released while the signal is being
  // handled.
  EXPECT_EQ(swap->Banner(), nullptr);
  ASSERT_TRUE(RunUntil([this] { return IsActive<CoreGameSimulationState>(); }, 120));
  // In an undisturbed start this music begins as the banner ends. Ending the banner early must
  // drop it, or it would play into the phase change.
  EXPECT_TRUE(Sounds("Sounds/Music/MusicPlayfieldBackground.wav").empty());
  EXPECT_EQ(Sounds("Sounds/Music/PhaseChange.wav").size(), 1u);
}

TEST_F(CoreGameStates, ReplayFromTheEvaluationSpendsOneEnergyLikeTheFirstEntry) {
  const int before = BackendEnergy();
  // Two entries are paid for below, so at least 2 is needed. Starting from 5, the backend would
  // hold 4 after the first entry, still 4 at the evaluation and 3 after the replay.
  ASSERT_GT(before, 1);
  StartLevel(1);
  EXPECT_EQ(BackendEnergy(), before - 1);

  StartSimulation();
  RunToEvaluation();
  EXPECT_EQ(BackendEnergy(), before - 1);

  // As the evaluation screen's replay loads the level again.
  RequestLevel(1);
  // The wait is spelled out instead of calling StartLevel, because leaving the evaluation is given
  // 90 frames rather than 60.
  ASSERT_TRUE(RunUntil([this] { return IsActive<CoreGameSwapState>(); }, 90));
  EXPECT_EQ(BackendEnergy(), before - 2);
  // Counted from the boot on, so an extra spend anywhere in the test would show.
  EXPECT_EQ(FiredSince("MetaGameSignals.ConsumeEnergy").size(), 2u);
}

TEST_F(CoreGameStates, TheClockStartsBeforeTheEntitiesAreRegisteredAndTicksComeInLaterFrames) {
  StartLevel(1);
  auto& ticks = dynamic_cast<GridEntityTickManager&>(services.Resolve<IGridEntityTickManager>());
  // Signals up to here belong to the boot and the swap phase and are left out of the checks below.
  const size_t swapEnd = fired.size();
  StartSimulation();
  const std::vector<IGridEntity*> entities = services.Resolve<IGameModel>().ActiveMap()->GetCurrentGridEntities();
  ASSERT_FALSE(entities.empty());
  // Registered in the map's order; the manager sorts them by walk priority.
  EXPECT_EQ(ticks.Entities().size(), entities.size());

  ASSERT_TRUE(RunUntil([this, swapEnd] { return !FiredSince("CoreGameSignals.SimulationTick", swapEnd).empty(); }, 60));
  std::vector<std::string> order;
  std::uint64_t clockFrame = 0;
  for (size_t i = swapEnd; i < fired.size(); ++i) {
    const auto& signal = fired[i];
    if (signal.name == "CoreGameSignals.StartSimulationTimer") clockFrame = signal.frame;
    if (signal.name == "CoreGameSignals.StartSimulationTimer" || signal.name == "CoreGameSignals.RegisterGridEntity" ||
        signal.name == "CoreGameSignals.SimulationTick") {
      // Repeats in a row are folded into one entry, so start, register, register, tick becomes
      // start, register, tick. An entity registered after the first tick would add a fourth entry
      // and fail the comparison.
      if (order.empty() || order.back() != signal.name) order.push_back(signal.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"CoreGameSignals.StartSimulationTimer",
                                             "CoreGameSignals.RegisterGridEntity", "CoreGameSignals.SimulationTick"}));
  EXPECT_EQ(FiredSince("CoreGameSignals.RegisterGridEntity", swapEnd).size(), entities.size());
  // Strictly greater: a tick in the very frame that started the clock would fail.
  EXPECT_GT(FiredSince("CoreGameSignals.SimulationTick", swapEnd).front().frame, clockFrame);
}

TEST_F(CoreGameStates, LeavingTheSimulationAlwaysStopsTheClock) {
  // `leave` asks for the way out and may do nothing, as when the run simply ends; `left` tells
  // when the next state is active.
  struct Case {
    const char* how;
    std::function<void()> leave;
    std::function<bool()> left;
  };
  const std::vector<Case> cases{
      {"the run ended", [] {}, [this] { return IsActive<CoreGameEvaluationState>(); }},
      // As the settings pop-up aborts the level.
      {"aborted to the map", [this] { Bus().Fire(GameFlowSignals::GotoState::To<MapSelectionState>()); },
       [this] { return IsActive<MapSelectionState>(); }},
  };
  auto& clock = services.Resolve<ITimeProvider>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    StartLevel(1);
    StartSimulation();
    Frames(45);
    // After 1.5 s the run must still be going, or the stop seen later would prove nothing about
    // leaving.
    ASSERT_TRUE(clock.SimulationRunning());
    const size_t leaving = fired.size();
    c.leave();
    // The limit is sized for the run that plays to its end; the abort needs far fewer frames.
    ASSERT_TRUE(RunUntil(c.left, 3000));
    // The simulation's exit stops the clock after the move was asked for,
    // also when the game model has stopped it at the end of the run.
    const auto moves = FiredSince("GameFlowSignals.GotoState", leaving);
    ASSERT_FALSE(moves.empty());
    const auto stops = FiredSince("CoreGameSignals.StopSimulationTimer", leaving);
    // One stop in a frame after the last move is enough. At the end of a run there may be an
    // earlier one too, and that one alone does not satisfy the check.
    EXPECT_TRUE(std::any_of(stops.begin(), stops.end(),
                            [&](const flowtest::FiredSignal& stop) { return stop.frame > moves.back().frame; }));
    EXPECT_FALSE(clock.SimulationRunning());
    const size_t after = fired.size();
    // Two seconds of engine time in which a clock still running would tick.
    Frames(60);
    EXPECT_TRUE(FiredSince("CoreGameSignals.SimulationTick", after).empty());
    if (IsActive<CoreGameEvaluationState>()) {
      // With a level-up pending, the return would wait for a pop-up to be closed, and nothing here
      // closes it.
      services.Resolve<IPlayerDataService>().PlayerData()->HasLevelUp = false;
      Bus().Fire(GameFlowSignals::ReturnToMap{});
    }
    // The next case starts its level from the map. After an abort the map is already active, so
    // this runs no frame.
    ASSERT_TRUE(RunUntil([this] { return IsActive<MapSelectionState>(); }, 30));
  }
}

// Both cases run in one game. Each ends on the map, from which the next level starts.
TEST_F(CoreGameStates, ReturnToTheMapShowsALevelUpFirstAndMovesOnlyWhenItCloses) {
  struct Case {
    bool levelUp;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.levelUp ? "with a level-up" : "without");
    StartLevel(1);
    StartSimulation();
    RunToEvaluation();
    // Overrides whatever the run itself gave, so the case alone decides which way the return goes.
    services.Resolve<IPlayerDataService>().PlayerData()->HasLevelUp = c.levelUp;
    // Stands for the level-up pop-up: it keeps the close callback.
    std::function<void()> close;
    Bus().Subscribe<UISignals::ShowLevelUp>(this, 1,
                                            [&close](const UISignals::ShowLevelUp& s) { close = s.OnCloseCallback; });
    const size_t returning = fired.size();
    Bus().Fire(GameFlowSignals::ReturnToMap{});
    // Removed straight after the signal, before a frame runs. ShowLevelUp therefore has to be
    // fired while ReturnToMap is handled, and the handler never outlives the `close` it refers to.
    Bus().Unsubscribe<UISignals::ShowLevelUp>(this, 1);
    if (c.levelUp) {
      ASSERT_TRUE(close);
      EXPECT_TRUE(FiredSince("GameFlowSignals.GotoState", returning).empty());
      // A second passes without the callback, to show that time alone does not move the game on.
      Frames(30);
      EXPECT_TRUE(IsActive<CoreGameEvaluationState>());
      close();
    } else {
      EXPECT_FALSE(close);
      EXPECT_TRUE(FiredSince("UISignals.ShowLevelUp", returning).empty());
    }
    // One request in either case: with a level-up it comes from the callback, without one from
    // ReturnToMap itself. It is checked before a frame runs, so neither may put it off.
    EXPECT_EQ(FiredSince("GameFlowSignals.GotoState", returning).size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return IsActive<MapSelectionState>(); }, 30));
  }
}

}  // namespace

// The game counts a run's turns as offboard-sim run does: the game model
// hears each tick before the passengers act on it, however the game's
// services happen to be made.
TEST_F(CoreGameStates, ARunInTheGameLastsTheTicksOfTheSameRunInTheSimulationTool) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    StartLevel(level);
    StartSimulation();
    // Taken once the simulation is active, so ticks of the levels played before are not counted.
    const size_t from = fired.size();
    RunToEvaluation();
    const auto ticks = FiredSince("CoreGameSignals.SimulationTick", from).size();
    const auto run = testsupport::RunBuilt(
        "src/app/offboard-sim/offboard-sim",
        {"run", std::string(OFFBOARD_SOURCE_DIR) + "/content/Assets/Data/Level_" + std::to_string(level) + ".txt"});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The quotes and the comma make the match exact: 12 ticks look for "ticks":12, and do not
    // match 120.
    EXPECT_NE(run.out.find("\"ticks\":" + std::to_string(ticks) + ","), std::string::npos)
        << ticks << " ticks in the game, the tool says " << run.out;
    // Goes to the map directly instead of through ReturnToMap, so a level-up earned on the way
    // cannot hold the loop.
    services.Resolve<ISignalBus>().Fire(GameFlowSignals::GotoState::To<MapSelectionState>());
    ASSERT_TRUE(RunUntil([this] { return IsActive<MapSelectionState>(); }, 300));
  }
}
