/*
 * Follows a session's runs by listening to the signal bus. Swap mode resets the state, simulation
 * mode marks the run as under way, ticks are counted, and the request for evaluation prints the
 * grade.
 */
#include "RunWatch.h"

#include "composition/scenario/Scenario.h"
#include "signals/ISignalBus.h"
#include "signals/Signals.h"
#include "simulation/evaluation/EvaluationResults.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

RunWatch::RunWatch(ISignalBus& signalBus, IGameModel& gameModel, std::ostream& out) : gameModel_(gameModel), out_(out) {
  // Every run, the first and each replay, begins with the swap mode.
  swapStarted_ = signalBus.Connect<GameFlowSignals::StartSwapMode>([this](const auto&) {
    underWay_ = false;
    ticks_ = 0;
  });
  simulationStarted_ =
      signalBus.Connect<GameFlowSignals::StartSimulationMode>([this](const auto&) { underWay_ = true; });
  ticked_ = signalBus.Connect<CoreGameSignals::SimulationTick>([this](const auto&) { ++ticks_; });
  evaluationAsked_ = signalBus.Connect<GameFlowSignals::StartEvaluationMode>([this](const auto&) { OnRunEnded(); });
}

void RunWatch::OnRunEnded() {
  underWay_ = false;
  // Counted before the map test, so a run without an active map still counts as ended, though no
  // grade is printed.
  ++runsEnded_;
  const IMap* map = gameModel_.ActiveMap();
  if (!map) return;
  const auto results = EvaluationResults::ForMap(*map);
  ScenarioOutcome outcome;
  outcome.result = results->Result();
  outcome.deboardedKeyCharacters = results->DeboardedCharactersCount();
  outcome.totalKeyCharacters = results->TotalKeyCharacters();
  outcome.required = results->RequiredKeyCharacters();
  outcome.ticks = ticks_;
  outcome.usedSwaps = map->UsedSwaps();
  outcome.remainingTurns = map->RemainingTurns();
  // std::endl flushes, so the grade can be read while the session goes on.
  out_ << ResultLine(outcome) << std::endl;
}
